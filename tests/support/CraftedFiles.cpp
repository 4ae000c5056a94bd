/*
 * Builds audio files in memory by hand, with headers that may claim sizes, frame counts or rates
 * that differ from the bytes actually written. wav and aiff write a fixed chunk layout from a
 * header struct, then fill the data with a counting byte pattern. flacClaiming writes only a FLAC
 * stream header. withFlacLength patches the frame count inside an existing FLAC file's bytes.
 */
#include "CraftedFiles.h"

#include <cmath>

namespace Crafted
{
namespace
{
    void fourCC (juce::MemoryOutputStream& out, const char* id) { out.write (id, 4); }

    // The 80-bit IEEE extended float that AIFF uses for its sample rate.
    void extended (juce::MemoryOutputStream& out, double value)
    {
        // A value of zero or below leaves all ten bytes zero.
        juce::uint8 bytes[10] = {};

        if (value > 0)
        {
            int exponent = 0;
            // frexp gives a mantissa in [0.5, 1), so 44100 comes back as about 0.673 × 2^16 and
            // gets the biased exponent 16 - 1 + 16383 = 16398.
            auto mantissa = std::frexp (value, &exponent);
            auto biased = (juce::uint16) (exponent - 1 + 16383);
            // Because the mantissa is below 1 the result fits in 64 bits, and because it is at
            // least 0.5 bit 63 (the explicit leading one) is set.
            auto bits = (juce::uint64) std::ldexp (mantissa, 64);
            bytes[0] = (juce::uint8) (biased >> 8);
            bytes[1] = (juce::uint8) (biased & 0xff);

            // The mantissa is written big-endian, most significant byte first.
            for (int i = 0; i < 8; ++i)
                bytes[2 + i] = (juce::uint8) (bits >> (56 - 8 * i));
        }

        out.write (bytes, 10);
    }
}

juce::MemoryBlock wav (const WavHeader& h)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    // Bytes per frame; for example, 2 channels of 16 bits give 4.
    auto blockAlign = h.channels * h.bitsPerSample / 8;

    fourCC (out, "RIFF");
    // The RIFF size counts "WAVE" (4), the fmt chunk (24) and the data chunk header (8), which
    // makes 36, plus the bytes really written.
    out.writeInt (36 + h.actualDataBytes);
    fourCC (out, "WAVE");
    fourCC (out, "fmt ");
    out.writeInt (16);
    out.writeShort ((short) h.format);
    out.writeShort ((short) h.channels);
    out.writeInt (h.sampleRate);
    // The product is taken in unsigned 32 bits, so an oversized rate wraps instead of overflowing
    // a signed int; 44100 × 4 gives 176400.
    out.writeInt ((int) ((juce::uint32) h.sampleRate * (juce::uint32) blockAlign)); // byte rate, as the 32-bit field wraps it
    out.writeShort ((short) blockAlign);
    out.writeShort ((short) h.bitsPerSample);
    fourCC (out, "data");
    // This is the claimed size, which may differ from actualDataBytes.
    out.writeInt ((int) h.dataBytes);

    for (int i = 0; i < h.actualDataBytes; ++i)
        out.writeByte ((char) (i * 7));

    out.flush();
    return block;
}

juce::MemoryBlock aiff (const AiffHeader& h)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);

    fourCC (out, "FORM");
    // The FORM size counts "AIFF" (4), the COMM chunk (8 + 18), the SSND header with its offset
    // and block size (16), and the data.
    out.writeIntBigEndian (4 + 26 + 16 + h.actualDataBytes);
    fourCC (out, "AIFF");
    fourCC (out, "COMM");
    out.writeIntBigEndian (18);
    out.writeShortBigEndian ((short) h.channels);
    out.writeIntBigEndian ((int) h.frames);
    out.writeShortBigEndian ((short) h.bitsPerSample);
    extended (out, h.sampleRate);
    fourCC (out, "SSND");
    // When soundChunkBytes is zero, the true size is used: the offset and block size fields (8)
    // plus the data.
    out.writeIntBigEndian (h.soundChunkBytes != 0 ? (int) h.soundChunkBytes : 8 + h.actualDataBytes);
    out.writeIntBigEndian (0);
    out.writeIntBigEndian (0);

    for (int i = 0; i < h.actualDataBytes; ++i)
        out.writeByte ((char) (i * 5));

    out.flush();
    return block;
}

juce::MemoryBlock flacClaiming (juce::uint64 totalFrames)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    fourCC (out, "fLaC");
    out.writeByte ((char) 0x80);           // last metadata block, type STREAMINFO
    // The 24-bit block length is 34: 2 + 2 + 3 + 3 + 8 + 16 bytes of STREAMINFO.
    out.writeByte (0); out.writeByte (0); out.writeByte (34);
    out.writeShortBigEndian (4096);         // min block size
    out.writeShortBigEndian (4096);         // max block size
    for (int i = 0; i < 6; ++i) out.writeByte (0); // frame sizes unknown

    // 20 bits rate, 3 bits channels-1, 5 bits bits-1, 36 bits total frames
    juce::uint64 packed = ((juce::uint64) 44100 << 44) | ((juce::uint64) 1 << 41) | ((juce::uint64) 15 << 36)
                        | (totalFrames & 0xfffffffffULL);
    // The packed fields give 44.1 kHz, 2 channels and 16 bits. The frame count is masked to 36
    // bits, so a larger count wraps. All eight bytes are written big-endian.
    for (int i = 7; i >= 0; --i)
        out.writeByte ((char) (packed >> (8 * i)));

    for (int i = 0; i < 16; ++i) out.writeByte (0); // MD5
    // No audio frames follow the header.
    out.flush();
    return block;
}

juce::MemoryBlock withFlacLength (const juce::File& flacFile, juce::uint64 totalFrames)
{
    juce::MemoryBlock block;
    flacFile.loadFileAsData (block);
    auto* bytes = static_cast<juce::uint8*> (block.getData());

    // STREAMINFO opens the file: "fLaC", its block header, then 10 bytes before the packed
    // rate, channels, sample width and the 36-bit frame count.
    auto* packed = bytes + 8 + 10;
    // With 20 + 3 + 5 bits before it, the 36-bit count starts in the low nibble of packed byte 3.
    // The high nibble, which ends the sample width, is kept.
    packed[3] = (juce::uint8) ((packed[3] & 0xf0) | ((totalFrames >> 32) & 0x0f));

    // The low 32 bits of the count go into bytes 4 to 7, big-endian.
    for (int i = 0; i < 4; ++i)
        packed[4 + i] = (juce::uint8) (totalFrames >> (24 - 8 * i));

    return block;
}
}
