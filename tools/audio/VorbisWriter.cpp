/*
 * Encodes float channels with libvorbis and writes the resulting Ogg pages to a file. write() sets
 * up an Encoder, sends out the three header packets, then feeds samples in chunks, with drain()
 * turning each chunk's finished blocks into packets and pages. A closing zero-length write
 * releases the last blocks. After a failed page write no more pages are written, but the file is
 * still closed and the error reported.
 */
#include "tools/audio/VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The stream's state, freed in reverse order of setup however encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Stays false until the other four members are initialised, so that a refused setup clears
    // only info and not memory that was never set up.
    bool analysing = false;

    Encoder() { vorbis_info_init(&info); }
    ~Encoder()
    {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }
};

bool writePage(std::FILE* file, const ogg_page& page)
{
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) == static_cast<size_t>(page.body_len);
}

// Hands the analysed blocks to the stream and writes every finished page.
bool drain(Encoder& e, std::FILE* file)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        // vorbis_analysis was given no packet, so the block goes through the bitrate manager, and
        // its packets are collected by the flush loop below.
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page))
                if (!writePage(file, page))
                    return false;
        }
    }
    return true;
}

}  // namespace

bool VorbisWriter::write(const std::string& path, const std::vector<const std::vector<float>*>& channels, int sampleRate, float quality,
                         std::string& error)
{
    if (channels.empty() || !channels[0]) {
        error = "no channels";
        return false;
    }
    // The first channel sets the length. The others must be non-null and at least as long, because
    // the copy below reads this many samples from each.
    const size_t frames = channels[0]->size();
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, static_cast<long>(channels.size()), sampleRate, quality) != 0) {
        error = "the encoder refused these settings";
        return false;
    }
    vorbis_comment_init(&e.comment);
    vorbis_comment_add_tag(&e.comment, "ENCODER", "slamshaft-soundgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 0x51a3);  // a fixed serial number keeps the output repeatable
    e.analysing = true;

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = true;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentHeader);
    ogg_stream_packetin(&e.stream, &codeHeader);
    ogg_page page;
    // Flushing forces out partly filled pages, so that audio begins on a fresh page, as Ogg Vorbis
    // requires.
    while (ok && ogg_stream_flush(&e.stream, &page))
        ok = writePage(file, page);

    constexpr size_t Chunk = 4096;
    for (size_t start = 0; ok && start < frames; start += Chunk) {
        // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808.
        const size_t count = std::min(Chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (size_t c = 0; c < channels.size(); ++c)
            std::copy_n(channels[c]->data() + start, count, buffer[c]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        ok = drain(e, file);
    }
    // A count of zero marks the end of the stream; the encoder then gives up the blocks it was
    // holding back for more input.
    vorbis_analysis_wrote(&e.dsp, 0);
    ok = ok && drain(e, file);
    while (ok && ogg_stream_flush(&e.stream, &page))
        ok = writePage(file, page);
    // fclose stands first so that it runs even after a failure; it can also fail itself, when
    // buffered data cannot be written.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        error = "writing " + path + " failed";
    return ok;
}
