/*
 * Decodes MP3 streams to 32-bit float through libmpg123, behind JUCE's AudioFormatReader
 * interface. createReaderFor makes a decoder handle, wraps it with the source stream in an
 * Mp3Reader, and keeps the reader only when open() accepts the stream. libmpg123 pulls its bytes
 * from the JUCE stream through the two callbacks below. readSamples decodes in chunks of at most
 * 1152 frames and splits the channels apart. It tracks where the decoder stands, so a read that
 * carries on from the last one needs no seek.
 */
#include "Mp3AudioFormat.h"

#include <mpg123.h>

#include <cstring>
#include <limits>

namespace
{
    // libmpg123 reads through these, from the stream the reader owns.
    mpg123_ssize_t readFromStream (void* stream, void* buffer, size_t numBytes)
    {
        // InputStream::read takes an int, so the request is clamped to the int range; the count it
        // returns may be smaller than asked.
        auto toRead = (int) juce::jmin (numBytes, (size_t) std::numeric_limits<int>::max());
        return static_cast<juce::InputStream*> (stream)->read (buffer, toRead);
    }

    off_t seekInStream (void* handle, off_t offset, int whence)
    {
        auto* stream = static_cast<juce::InputStream*> (handle);
        juce::int64 target = offset;

        // whence is turned into an absolute target: SEEK_CUR with offset -10 at position 100 gives
        // 90.
        if (whence == SEEK_CUR)
            target += stream->getPosition();
        else if (whence == SEEK_END)
            target += stream->getTotalLength();
        else if (whence != SEEK_SET)
            return -1;

        // A negative target, an unknown whence or a refused setPosition all report -1 to the
        // decoder.
        if (target < 0 || ! stream->setPosition (target))
            return -1;

        // The position the stream actually reached is reported, not the target that was asked for.
        return (off_t) stream->getPosition();
    }

    class Mp3Reader : public juce::AudioFormatReader
    {
    public:
        Mp3Reader (juce::InputStream* source, mpg123_handle* h)
            : juce::AudioFormatReader (source, "MP3 file"), handle (h) {}

        // The reader owns the decoder handle; the base class deletes the input stream.
        ~Mp3Reader() override { mpg123_delete (handle); }

        // Opens the stream and learns its format; false when it is no MP3. Its length is learnt
        // by decoding to the end (lengthInSamples is lowered there): a scan of the whole stream
        // would cost what the file's size does, however little of it a pad may take.
        bool open()
        {
            const long* rates = nullptr;
            size_t numRates = 0;
            mpg123_rates (&rates, &numRates);
            mpg123_param (handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
            // Every format is cleared first, then each supported rate is allowed only as float,
            // mono or stereo. The decoder converts to float at the file's own rate, and the checks
            // below reject anything else.
            mpg123_format_none (handle);

            for (size_t i = 0; i < numRates; ++i)
                mpg123_format (handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

            long rate = 0;
            int channels = 0, encoding = 0;

            // The callbacks must be installed before mpg123_open_handle, which passes input to
            // them as their handle.
            if (mpg123_replace_reader_handle (handle, readFromStream, seekInStream, nullptr) != MPG123_OK
                || mpg123_open_handle (handle, input) != MPG123_OK
                || mpg123_getformat (handle, &rate, &channels, &encoding) != MPG123_OK
                || encoding != MPG123_ENC_FLOAT_32 || rate <= 0 || channels < 1 || channels > 2)
                return false;

            sampleRate = (double) rate;
            numChannels = (unsigned int) channels;
            bitsPerSample = 32;
            usesFloatingPointData = true;
            lengthInSamples = std::numeric_limits<juce::int64>::max();
            return true;
        }

        bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                          juce::int64 startSampleInFile, int numSamples) override
        {
            // Seeks only when the request does not start where the last read ended, so reading
            // straight through never seeks.
            if (startSampleInFile != position)
            {
                if (mpg123_seek (handle, (off_t) startSampleInFile, SEEK_SET) < 0)
                    return false;

                position = startSampleInFile;
            }

            const auto channels = (int) numChannels;
            // One chunk holds at most 1152 frames of two channels.
            float interleaved[2 * 1152];

            while (numSamples > 0)
            {
                // For a stereo file with 3000 samples still wanted, this asks for 1152 × 2 × 4 =
                // 9216 bytes.
                auto wanted = (size_t) juce::jmin (numSamples, 1152) * (size_t) channels * sizeof (float);
                size_t bytesDone = 0;
                auto result = mpg123_read (handle, interleaved, wanted, &bytesDone);

                // A format change part-way through is accepted only when it comes back identical
                // to the format open() took.
                if (result == MPG123_NEW_FORMAT && ! formatIsUnchanged())
                    return false;

                if (result != MPG123_OK && result != MPG123_NEW_FORMAT && result != MPG123_DONE)
                    return false;

                // Partial frames are dropped: 9216 bytes of stereo float is 1152 frames.
                auto frames = (int) (bytesDone / ((size_t) channels * sizeof (float)));

                for (int c = 0; c < numDestChannels; ++c)
                {
                    if (destChannels[c] == nullptr)
                        continue;

                    // The int destination buffers hold floats because usesFloatingPointData is
                    // set. A destination channel the file lacks gets zeros, such as the second
                    // channel of a mono file.
                    auto* dest = reinterpret_cast<float*> (destChannels[c]) + startOffsetInDestBuffer;

                    for (int i = 0; i < frames; ++i)
                        dest[i] = c < channels ? interleaved[i * channels + c] : 0.0f;
                }

                position += frames;
                startOffsetInDestBuffer += frames;
                numSamples -= frames;

                // The stream ends at MPG123_DONE, or after more than 8 reads in a row that return
                // OK with no frames. idleReads is a member, so that run can span several calls.
                // lengthInSamples then becomes the exact count decoded.
                if (result == MPG123_DONE || (frames == 0 && result == MPG123_OK && ++idleReads > 8))
                {
                    lengthInSamples = position;
                    break;
                }

                if (frames > 0)
                    idleReads = 0;
            }

            // Past the end of the stream, as every JUCE reader does: silence.
            for (int c = 0; c < numDestChannels; ++c)
                if (destChannels[c] != nullptr && numSamples > 0)
                    std::memset (destChannels[c] + startOffsetInDestBuffer, 0, (size_t) numSamples * sizeof (int));

            return true;
        }

    private:
        bool formatIsUnchanged()
        {
            long rate = 0;
            int channels = 0, encoding = 0;
            return mpg123_getformat (handle, &rate, &channels, &encoding) == MPG123_OK
                && (double) rate == sampleRate && channels == (int) numChannels && encoding == MPG123_ENC_FLOAT_32;
        }

        mpg123_handle* handle;
        // Frame index of the next sample the decoder will produce.
        juce::int64 position = 0;
        int idleReads = 0;
    };
}

Mp3AudioFormat::Mp3AudioFormat() : ReadOnlyAudioFormat ("MP3 file", ".mp3") {}

juce::AudioFormatReader* Mp3AudioFormat::createReaderFor (juce::InputStream* source, bool deleteStreamIfOpeningFails)
{
    int error = MPG123_OK;
    auto* handle = mpg123_new (nullptr, &error);

    if (handle == nullptr)
    {
        if (deleteStreamIfOpeningFails)
            delete source;
        return nullptr;
    }

    // From here the reader owns the handle. If open() fails, destroying the reader deletes the
    // handle and, through the base class, the stream.
    auto reader = std::make_unique<Mp3Reader> (source, handle);

    if (reader->open())
        return reader.release();

    // When the caller keeps the stream, it is detached before the reader is destroyed, so it is
    // not deleted with it.
    if (! deleteStreamIfOpeningFails)
        reader->input = nullptr;

    return nullptr;
}
