/*
 * Turns the WAV files of the packed bundles, other than the built-in and the web one, into Ogg
 * Vorbis. A first pass lists the files, then parallel jobs parse each WAV into interleaved samples
 * and run them through libvorbis, unless the cache already holds the result. The bundles are
 * rewritten one by one after the parallel part, because until then the jobs read the WAV bytes
 * through pointers into them.
 */
#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"

#include <cstring>
#include <vorbis/vorbisenc.h>

namespace
{
// Changes whenever `EncodeVorbis` writes other bytes for the same sound, so that cached results renew.
constexpr std::string_view kVorbisEncoding = "Ogg Vorbis, quality 0.4, stream 1";
// Spelled out in `kVorbisEncoding` too; change both together, or cached files of the old quality
// stay in use.
constexpr float kQuality = 0.4f;
constexpr int kStreamSerial = 1; // Fixed, so that equal sounds give equal files.
// A frame is one sample for each channel.
constexpr int kChunkFrames = 4096;

struct PcmSound
{
    int Channels = 0;
    long Rate = 0;
    std::vector<std::int16_t> Samples; // Interleaved.
};

// Starts at the highest byte: the bytes 44 AC give 0xAC, then 0xAC44, which is 44100. `at` throws
// when the bytes run out, and `CompactSounds` reports that as a content error.
unsigned ReadLittleEndian(std::string_view bytes, size_t offset, int width)
{
    unsigned value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + static_cast<size_t>(index)));
    return value;
}

// Reads the 16-bit PCM files that the sound step writes.
PcmSound ReadWav(std::string_view wav)
{
    if (!wav.starts_with("RIFF") || wav.substr(8, 4) != "WAVE")
        throw std::runtime_error("not a WAV file");
    PcmSound sound;
    // The first chunk follows "RIFF", a size and "WAVE", 12 bytes in all. Fewer than 8 bytes left
    // at the end cannot hold a chunk's header and are ignored.
    for (size_t chunk = 12; chunk + 8 <= wav.size();)
    {
        const std::string_view name = wav.substr(chunk, 4);
        const size_t size = ReadLittleEndian(wav, chunk + 4, 4);
        const size_t body = chunk + 8;
        if (body + size > wav.size())
            throw std::runtime_error("a WAV chunk runs past the end of the file");
        if (name == "fmt ")
        {
            // The format chunk holds the encoding at 0 (1 is plain PCM), the channels at 2, the
            // rate at 4 and the bits per sample at 14.
            if (ReadLittleEndian(wav, body, 2) != 1 || ReadLittleEndian(wav, body + 14, 2) != 16)
                throw std::runtime_error("only 16-bit PCM sounds can be compressed");
            sound.Channels = static_cast<int>(ReadLittleEndian(wav, body + 2, 2));
            sound.Rate = ReadLittleEndian(wav, body + 4, 4);
        }
        else if (name == "data")
        {
            sound.Samples.resize(size / sizeof(std::int16_t));
            // Copying bytes avoids reading 16-bit values from an odd address. It keeps their
            // order, so the host must be little-endian as the file is.
            std::memcpy(sound.Samples.data(), wav.data() + body, sound.Samples.size() * sizeof(std::int16_t));
        }
        // Chunks are padded to an even length that their size leaves out: a body at 20 with 5
        // bytes puts the next chunk at 26.
        chunk = body + size + size % 2;
    }
    // Checked after the loop, as the chunks may come in any order. `EncodeVorbis` divides by the
    // channel count and relies on this.
    if (sound.Channels <= 0 || sound.Rate <= 0)
        throw std::runtime_error("the WAV file has no format");
    return sound;
}

// Samples go into the analysis state, come out as blocks, become packets and are gathered into Ogg
// pages, which are appended to the result. A sound without samples still gives a valid stream of
// headers.
std::string EncodeVorbis(const PcmSound& sound)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, sound.Channels, sound.Rate, kQuality) != 0)
    {
        // `vorbis_info_init` has already allocated memory, so a failed setup must be cleared as
        // well.
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder takes no sound of this rate");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kStreamSerial);

    std::string file;
    ogg_page page;
    // The page only points into the stream's own buffers, which the next call on the stream may
    // reuse, so its bytes are copied at once.
    const auto append = [&] {
        file.append(reinterpret_cast<const char*>(page.header), page.header_len)
            .append(reinterpret_cast<const char*>(page.body), page.body_len);
    };

    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers)
        ogg_stream_packetin(&stream, &header);
    // Flushing, unlike `ogg_stream_pageout`, ends the page even if it is not full. Vorbis demands
    // that the audio starts on a page of its own after the three headers.
    while (ogg_stream_flush(&stream, &page) != 0)
        append();

    const auto frames = static_cast<long>(sound.Samples.size()) / sound.Channels;
    for (long done = 0;;)
    {
        // 10000 frames are taken as 4096, 4096, 1808 and at last 0.
        const int count = static_cast<int>(std::min<long>(kChunkFrames, frames - done));
        if (count > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            // Vorbis wants one array per channel with values from -1 to 1, so the samples are
            // separated and -32768 becomes -1.
            for (int frame = 0; frame < count; ++frame)
                for (int channel = 0; channel < sound.Channels; ++channel)
                    buffer[channel][frame] =
                        sound.Samples[static_cast<size_t>((done + frame) * sound.Channels + channel)] / 32768.0f;
        }
        // A count of 0 tells the encoder that the sound is over, and it then releases the blocks
        // it was still holding back.
        vorbis_analysis_wrote(&dsp, count);
        done += count;

        // Blocks overlap and vary in size, so one chunk may complete none or several of them.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    append();
            }
        }
        // Leaving only here, after the loop above, lets the blocks released by the final 0 reach
        // the stream.
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        append();

    // The info goes last, because the analysis state refers to it until it is cleared.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

// Downloaded sounds, the music, travel as Ogg Vorbis, about a tenth of their size as WAV. The built-in ones, the
// interface's short sounds, stay WAV, which needs no decoding.
void CompactSounds(PackContext& context)
{
    struct Job
    {
        std::string Bundle, Path;
        const PackedFile* File;
        std::string Ogg;
    };
    std::vector<Job> jobs;
    for (const auto& [bundle, files] : context.Bundles())
        if (bundle != kBuiltInBundle && bundle != kWebBundle)
            for (const auto& [path, file] : files)
                if (path.ends_with(".wav"))
                    jobs.push_back({bundle, path, &file, {}});

    // Each job writes only to its own element and the vector keeps its size, so the jobs need no
    // lock.
    context.InParallel(jobs.size(), [&](size_t index) {
        Job& job = jobs[index];
        job.Ogg = context.Cached("sound", {kVorbisEncoding, job.File->Bytes}, [&] {
            try
            {
                return EncodeVorbis(ReadWav(job.File->Bytes));
            }
            catch (const std::exception& error)
            {
                // The parser and the encoder know nothing of files, so the origin is added to
                // their messages here.
                throw ContentError(job.File->Origin, error.what());
            }
        });
    });
    // Four characters are the length of ".wav", so "theme.wav" becomes "theme.ogg".
    for (Job& job : jobs)
        context.Rewrite(job.Bundle, job.Path, job.Path.substr(0, job.Path.size() - 4) + ".ogg", std::move(job.Ogg));
}

const PackStep kStep("compact sounds", PackPhase::Encode, CompactSounds);
} // namespace
