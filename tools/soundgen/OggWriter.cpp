/*
 * Encodes a mono sample buffer as an Ogg Vorbis file. Samples go to the Vorbis encoder in chunks,
 * its packets go into an Ogg stream, and the stream's finished pages are written to a .part file
 * that takes the real name at the end. The three header packets have to go in before the audio.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace soundgen {

bool WriteOgg(const std::string& file, const Buffer& samples, int rate, float quality) {
  std::string tmp = file + ".part";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
    std::fprintf(stderr, "soundgen: vorbis encoder refused rate %d\n", rate);
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 20240601);  // fixed serial: the same input gives the same bytes
  ogg_packet header, comments, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  ogg_page page;
  // Flushing forces the headers out even on a part-filled page, so the audio starts on a fresh
  // page, as Ogg Vorbis requires.
  while (ogg_stream_flush(&os, &page)) {
    std::fwrite(page.header, 1, page.header_len, f);
    std::fwrite(page.body, 1, page.body_len, f);
  }
  constexpr int kChunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    int n = static_cast<int>(std::min<size_t>(kChunk, samples.size() - pos));
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[pos + i], -1.0f, 1.0f);
      vorbis_analysis_wrote(&vd, n);
      pos += n;
    } else {
      // Zero samples tell the encoder that the input has ended; it then marks the last packet,
      // whose page sets eos and ends the outer loop. A buffer of 5000 samples goes in as 4096,
      // then 904, then this call.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (!eos && ogg_stream_pageout(&os, &page)) {
          std::fwrite(page.header, 1, page.header_len, f);
          std::fwrite(page.body, 1, page.body_len, f);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  bool ok = std::fclose(f) == 0;
  // The rename waits for a successful close, since closing writes out what is still buffered.
  if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::fprintf(stderr, "soundgen: cannot finish %s\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace soundgen
