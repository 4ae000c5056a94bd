/*
 * Adapts libFLAC's callback decoder to JUCE's AudioFormatReader. createReaderFor wraps the stream
 * in a FlacReader and opens it; open runs the decoder through the metadata and copies STREAMINFO
 * into the reader's format fields. readSamples drains a per-channel block that decodeNextBlock
 * refills, one FLAC frame at a time, through the write callback; the static callbacks send the
 * decoder's reads, seeks and length queries to the JUCE input stream. nextFrame is the stream
 * position of the next unread frame and blockPosition how far the current block is used, so reads
 * in order never seek.
 */
#include "LibFlacAudioFormat.h"

#include <FLAC/stream_decoder.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{
    class FlacReader : public juce::AudioFormatReader
    {
    public:
        // FLAC__stream_decoder_new gives null when it cannot allocate; open and the destructor
        // both check for that.
        explicit FlacReader (juce::InputStream* source)
            : juce::AudioFormatReader (source, "FLAC file"), decoder (FLAC__stream_decoder_new()) {}

        ~FlacReader() override
        {
            if (decoder != nullptr)
                FLAC__stream_decoder_delete (decoder);
        }

        // Reads the stream header; false when this is no FLAC stream.
        bool open()
        {
            if (decoder == nullptr || ! start())
                return false;

            sampleRate = (double) info.sample_rate;
            numChannels = info.channels;
            bitsPerSample = info.bits_per_sample;
            usesFloatingPointData = false;
            // A total of zero means the header states no length; the reader then starts at the
            // largest length, which decodeNextBlock lowers at the stream's end.
            lengthInSamples = info.total_samples > 0 ? (juce::int64) info.total_samples
                                                     : std::numeric_limits<juce::int64>::max();
            // Widths of 4 to 32 keep write's left shift, 32 minus the width, between 0 and 28.
            return numChannels > 0 && bitsPerSample >= 4 && bitsPerSample <= 32;
        }

        bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                          juce::int64 startSampleInFile, int numSamples) override
        {
            // Any read that does not continue where the last one ended goes through moveTo; if
            // that fails, the read fails.
            if (startSampleInFile != nextFrame && ! moveTo (startSampleInFile))
                return false;

            // At the stream's end decodeNextBlock lowers lengthInSamples to framesDecoded, which
            // equals nextFrame after reads in order, so the loop ends and the rest is zero-filled
            // below.
            while (numSamples > 0 && nextFrame < lengthInSamples)
            {
                if (blockPosition < blockFrames)
                {
                    // The count is bounded by the request, by what is left in the block and by
                    // what is left of the length, so a lowered length is never copied past.
                    auto count = (int) juce::jmin ((juce::int64) juce::jmin (numSamples, blockFrames - blockPosition),
                                                   lengthInSamples - nextFrame);

                    for (int c = 0; c < numDestChannels; ++c)
                        if (destChannels[c] != nullptr)
                            std::memcpy (destChannels[c] + startOffsetInDestBuffer, block[(size_t) c].data() + blockPosition,
                                         (size_t) count * sizeof (int));

                    blockPosition += count;
                    nextFrame += count;
                    startOffsetInDestBuffer += count;
                    numSamples -= count;
                }
                else if (! decodeNextBlock())
                {
                    // decodeNextBlock fails only when a frame's format differs from the header.
                    return false;
                }
            }

            // Past the end of the stream, as every JUCE reader does: silence.
            for (int c = 0; c < numDestChannels; ++c)
                if (destChannels[c] != nullptr && numSamples > 0)
                    std::memset (destChannels[c] + startOffsetInDestBuffer, 0, (size_t) numSamples * sizeof (int));

            return true;
        }

    private:
        bool start()
        {
            FLAC__stream_decoder_set_md5_checking (decoder, false);

            // The reader itself is the client data each callback gets back through of(); a stream
            // that never delivers STREAMINFO fails to open.
            return FLAC__stream_decoder_init_stream (decoder, readCallback, seekCallback, tellCallback, lengthCallback,
                                                     eofCallback, writeCallback, metadataCallback, errorCallback, this)
                       == FLAC__STREAM_DECODER_INIT_STATUS_OK
                && FLAC__stream_decoder_process_until_end_of_metadata (decoder)
                && hasStreamInfo;
        }

        // Decodes the next frame into the block; false when the stream changed under its header.
        // At the end of the stream, the length becomes what was really decoded.
        bool decodeNextBlock()
        {
            blockFrames = blockPosition = 0;

            while (blockFrames == 0)
            {
                auto decoded = FLAC__stream_decoder_process_single (decoder);

                // Set by write when it aborts on a changed format.
                if (streamChanged)
                    return false;

                // A failed call, or the end of the stream with no frame written, ends the stream:
                // a header stating 1,000,000 frames of which 4,096 decode leaves lengthInSamples
                // at 4,096, and true returns with an empty block.
                if (! decoded || FLAC__stream_decoder_get_state (decoder) == FLAC__STREAM_DECODER_END_OF_STREAM)
                {
                    if (blockFrames == 0)
                    {
                        lengthInSamples = juce::jmin (lengthInSamples, framesDecoded);
                        return true;
                    }
                }
            }

            return true;
        }

        // Reads are sequential in practice; any other position is reached by decoding from the
        // start, which needs nothing from the stream's own (untrusted) seek table.
        bool moveTo (juce::int64 frame)
        {
            if (frame < nextFrame)
            {
                // Going backwards means decoding again from byte 0: the decoder is reset, the
                // input rewound and the metadata read anew.
                if (! FLAC__stream_decoder_reset (decoder) || ! input->setPosition (0))
                    return false;

                nextFrame = framesDecoded = 0;
                blockFrames = blockPosition = 0;
                // Cleared so that the read below must deliver STREAMINFO again.
                hasStreamInfo = false;

                if (! FLAC__stream_decoder_process_until_end_of_metadata (decoder) || ! hasStreamInfo)
                    return false;
            }

            // Frames before the target are decoded and passed over, stopping early if the length
            // is lowered on the way.
            while (nextFrame < frame && nextFrame < lengthInSamples)
            {
                if (blockPosition == blockFrames && ! decodeNextBlock())
                    return false;

                auto skip = (int) juce::jmin ((juce::int64) (blockFrames - blockPosition), frame - nextFrame);
                blockPosition += skip;
                nextFrame += skip;
            }

            // Set even when the stream ended short of frame; readSamples then finds nextFrame at
            // or past the length and gives silence.
            nextFrame = frame;
            return true;
        }

        FLAC__StreamDecoderWriteStatus write (const FLAC__Frame& frame, const FLAC__int32* const buffer[])
        {
            const auto& header = frame.header;

            // The reader's fields come from STREAMINFO, so any frame that departs from them aborts
            // decoding.
            if (header.channels != numChannels || (double) header.sample_rate != sampleRate
                || header.bits_per_sample != bitsPerSample)
            {
                streamChanged = true;
                return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
            }

            const auto frames = (int) header.blocksize;
            const auto shift = 32 - (int) bitsPerSample;
            block.resize (numChannels);

            for (size_t c = 0; c < numChannels; ++c)
            {
                block[c].resize ((size_t) frames);

                for (int i = 0; i < frames; ++i)
                    block[c][(size_t) i] = (int) ((juce::uint32) buffer[c][i] << shift);
            }

            blockFrames = frames;
            blockPosition = 0;
            // Counts every frame written since the last reset; it is the length the stream really
            // carried.
            framesDecoded += frames;
            return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
        }

        static FlacReader& of (void* client) { return *static_cast<FlacReader*> (client); }

        static FLAC__StreamDecoderReadStatus readCallback (const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* client)
        {
            // InputStream::read takes an int, so a larger request is clamped; a read of nothing is
            // reported as the end of the stream.
            auto wanted = (int) juce::jmin (*bytes, (size_t) std::numeric_limits<int>::max());
            auto got = wanted > 0 ? of (client).input->read (buffer, wanted) : 0;

            if (got <= 0)
            {
                *bytes = 0;
                return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
            }

            *bytes = (size_t) got;
            return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
        }

        static FLAC__StreamDecoderSeekStatus seekCallback (const FLAC__StreamDecoder*, FLAC__uint64 offset, void* client)
        {
            return of (client).input->setPosition ((juce::int64) offset) ? FLAC__STREAM_DECODER_SEEK_STATUS_OK
                                                                         : FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
        }

        static FLAC__StreamDecoderTellStatus tellCallback (const FLAC__StreamDecoder*, FLAC__uint64* offset, void* client)
        {
            *offset = (FLAC__uint64) of (client).input->getPosition();
            return FLAC__STREAM_DECODER_TELL_STATUS_OK;
        }

        static FLAC__StreamDecoderLengthStatus lengthCallback (const FLAC__StreamDecoder*, FLAC__uint64* length, void* client)
        {
            auto total = of (client).input->getTotalLength();

            // A negative total means the stream's length is unknown.
            if (total < 0)
                return FLAC__STREAM_DECODER_LENGTH_STATUS_UNSUPPORTED;

            *length = (FLAC__uint64) total;
            return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
        }

        static FLAC__bool eofCallback (const FLAC__StreamDecoder*, void* client)
        {
            return of (client).input->isExhausted();
        }

        static FLAC__StreamDecoderWriteStatus writeCallback (const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                             const FLAC__int32* const buffer[], void* client)
        {
            return of (client).write (*frame, buffer);
        }

        static void metadataCallback (const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client)
        {
            // Only STREAMINFO is kept; other metadata blocks are ignored.
            if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO)
            {
                of (client).info = metadata->data.stream_info;
                of (client).hasStreamInfo = true;
            }
        }

        // A damaged frame is skipped: the decoder looks for the next one by itself.
        static void errorCallback (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

        FLAC__StreamDecoder* decoder;
        FLAC__StreamMetadata_StreamInfo info {};
        bool hasStreamInfo = false, streamChanged = false;

        std::vector<std::vector<int>> block; // the frame last decoded, one vector a channel
        // blockPosition is the next unread index in block, blockFrames how many frames it holds.
        int blockFrames = 0, blockPosition = 0;
        juce::int64 nextFrame = 0, framesDecoded = 0;
    };
}

LibFlacAudioFormat::LibFlacAudioFormat() : ReadOnlyAudioFormat ("FLAC file", ".flac") {}

juce::AudioFormatReader* LibFlacAudioFormat::createReaderFor (juce::InputStream* source, bool deleteStreamIfOpeningFails)
{
    // The reader holds source as its input, which AudioFormatReader deletes with the reader.
    auto reader = std::make_unique<FlacReader> (source);

    if (reader->open())
        return reader.release();

    // Clearing input before the reader goes keeps the caller's stream alive, as that flag asks.
    if (! deleteStreamIfOpeningFails)
        reader->input = nullptr;

    return nullptr;
}
