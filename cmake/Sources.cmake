# Sources of the shared code, by subsystem.
set(ZORVIK_SOURCES
    processor/PluginProcessor.cpp
    processor/PadEngine.cpp
    processor/PadHandoff.cpp
    processor/RetiredAudioCollector.cpp
    processor/PadLoading.cpp
    processor/AudioFileDecoder.cpp
    formats/FileSignature.cpp
    formats/ContentReader.cpp
    processor/ChannelFold.cpp
    processor/Mp3AudioFormat.cpp
    processor/LibFlacAudioFormat.cpp
    processor/SampleRateConverter.cpp
    processor/FolderScanner.cpp
    processor/KitRandomizer.cpp
    processor/SamplePool.cpp
    processor/StateFormat.cpp
    processor/PadRestore.cpp
    processor/MovedSampleFinder.cpp
    processor/NameFolding.cpp
    processor/MissingSamples.cpp
    processor/PassedOverFiles.cpp
    processor/SampleRelocation.cpp
    processor/StateBlockCheck.cpp
    processor/PadRoleDeal.cpp
    processor/LevelMatch.cpp
    editor/CreateEditor.cpp
    editor/EditorPictures.cpp
    editor/ControlStyle.cpp
    editor/DialogLookAndFeel.cpp
    editor/KitComboBox.cpp
    editor/PadComponent.cpp
    editor/PluginEditor.cpp
    editor/SampleFolderCheck.cpp
    editor/FolderLoading.cpp
    editor/FolderChooserStart.cpp
    editor/GlobalPadControls.cpp
    editor/KitFileActions.cpp
    editor/KitBrowser.cpp
    editor/KitHistoryControls.cpp
    editor/WindowKeyListener.cpp
    editor/MissingSamplesNotice.cpp
    editor/MissingSampleControls.cpp
    editor/OutsideChanges.cpp
    editor/RoleProgressStrip.cpp
    editor/DealingControls.cpp
    kits/KitNames.cpp
    kits/KitsFolder.cpp
    kits/KitFile.cpp
    kits/KitApplier.cpp
    kits/KitHistory.cpp
    roles/Role.cpp
    roles/NameTokens.cpp
    roles/NameRules.cpp
    roles/SoundFeatures.cpp
    roles/SoundClassifier.cpp
    roles/OpeningReader.cpp
    roles/RoleDecision.cpp
    roles/RoleCache.cpp
    roles/RoleAnalysis.cpp
    roles/RolesCommand.cpp
    roles/PadRoles.cpp
    roles/RoleDeal.cpp
)

# The window's pictures end up in the VST3 shared object, so their code must be relocatable.
if(TARGET zorvik_binary_data)
    get_target_property(zorvik_binary_data_type zorvik_binary_data TYPE)
    if(NOT zorvik_binary_data_type STREQUAL "INTERFACE_LIBRARY")
        set_target_properties(zorvik_binary_data PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
endif()
