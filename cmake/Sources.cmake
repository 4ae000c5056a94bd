# Sources of the shared code, by subsystem.
set(ZORVIK_SOURCES
    processor/PluginProcessor.cpp
    processor/PadEngine.cpp
    processor/PadHandoff.cpp
    processor/PadLoading.cpp
    processor/AudioFileDecoder.cpp
    processor/SampleRateConverter.cpp
    processor/FolderScanner.cpp
    processor/KitRandomizer.cpp
    processor/PoolIndex.cpp
    processor/SamplePool.cpp
    processor/StateFormat.cpp
    processor/StateBlockCheck.cpp
)
