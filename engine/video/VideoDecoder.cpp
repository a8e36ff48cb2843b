/*
 * Drives FFmpeg's chain of demuxing, decoding and pixel conversion. Open builds the contexts in
 * turn, and a failure on the way releases what was built, so after it returns a non-null codec_
 * means a clip is open. Next feeds packets until the codec yields a picture, Convert scales, flips
 * and time-stamps it, and Rewind prepares another pass. The count in decodedFrames_ links them: it
 * tells a truncated file from a finished one and supplies times where the stream has none.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// FFmpeg's own lines about a hostile file would go to stderr from the worker; the player logs
// one line of its own on the main thread instead.
void QuietFfmpeg() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// FFmpeg polls this during blocking reads, and a result of 1 makes the operation give up with an
// error. A null flag means no interruption.
int Interrupted(void* opaque) {
  auto* flag = static_cast<const std::atomic<bool>*>(opaque);
  return flag && flag->load() ? 1 : 0;
}

}  // namespace

VideoDecoder::~VideoDecoder() { Release(); }

// Open calls this at its start and on its failures, so it has to cope with a half-built state. The
// FFmpeg free calls accept null, and those given a member's address also reset it; sws_freeContext
// takes the pointer by value, hence the explicit reset.
void VideoDecoder::Release() {
  sws_freeContext(scale_);
  scale_ = nullptr;
  av_packet_free(&packet_);
  av_frame_free(&frame_);
  avcodec_free_context(&codec_);
  if (format_) avformat_close_input(&format_);
  stream_ = -1;
}

bool VideoDecoder::Open(const std::string& path, int64_t maxPixels, std::string& error,
                        const std::atomic<bool>* interrupt) {
  QuietFfmpeg();
  Release();
  maxPixels_ = maxPixels;
  interrupt_ = interrupt;
  // Allocated by hand so that the interrupt callback is in place before avformat_open_input starts
  // reading.
  format_ = avformat_alloc_context();
  if (!format_) {
    error = "out of memory";
    return false;
  }
  format_->interrupt_callback.callback = Interrupted;
  format_->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(interrupt);
  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", kFormatWhitelist, 0);
  av_dict_set(&options, "protocol_whitelist", kProtocolWhitelist, 0);
  int rc = avformat_open_input(&format_, path.c_str(), nullptr, &options);
  // FFmpeg leaves the entries it did not use in the dictionary, so it is freed after success and
  // failure alike.
  av_dict_free(&options);
  if (rc < 0) {
    format_ = nullptr;  // freed by the failed open
    error = "not a playable clip (" + AvError(rc) + ")";
    return false;
  }
  // The container says the frame size before anything is decoded (finding the stream
  // information below decodes a frame): a clip over the cap is refused here.
  for (unsigned i = 0; i < format_->nb_streams; ++i) {
    const AVCodecParameters* par = format_->streams[i]->codecpar;
    // Widened to 64 bits before multiplying: 65536x65536 does not fit an int, and an overflowed
    // product could pass under the cap.
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && static_cast<int64_t>(par->width) * par->height > maxPixels_) {
      error = "frames of " + std::to_string(par->width) + "x" + std::to_string(par->height) + " are over the cap of " +
              std::to_string(maxPixels_) + " pixels";
      Release();
      return false;
    }
  }
  if ((rc = avformat_find_stream_info(format_, nullptr)) < 0) {
    error = "unreadable stream information (" + AvError(rc) + ")";
    Release();
    return false;
  }
  const AVCodec* codec = nullptr;
  // Picks the stream and, through the last but one argument, a decoder for it; both are needed to
  // go on.
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream_ < 0 || !codec) {
    error = "no video stream it can decode";
    Release();
    return false;
  }
  AVStream* st = format_->streams[stream_];
  const int w = st->codecpar->width, h = st->codecpar->height;
  if (w <= 0 || h <= 0) {
    error = "no frame size";
    Release();
    return false;
  }
  // Probing may have filled in a size that was unknown in the first check, so the chosen stream is
  // measured again.
  if (static_cast<int64_t>(w) * h > maxPixels_) {
    error = "frames of " + std::to_string(w) + "x" + std::to_string(h) + " are over the cap of " +
            std::to_string(maxPixels_) + " pixels";
    Release();
    return false;
  }
  codec_ = avcodec_alloc_context3(codec);
  if (!codec_ || avcodec_parameters_to_context(codec_, st->codecpar) < 0) {
    error = "cannot set up the decoder";
    Release();
    return false;
  }
  // One decoding thread: ours. Frames then come out in the same order and at the same pace in
  // every run.
  codec_->thread_count = 1;
  if ((rc = avcodec_open2(codec_, codec, nullptr)) < 0) {
    error = "cannot open the decoder (" + AvError(rc) + ")";
    Release();
    return false;
  }
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!frame_ || !packet_) {
    error = "out of memory";
    Release();
    return false;
  }
  // Subtracted from the timestamps in Convert so that a clip's time begins at 0 even when its
  // stream does not.
  startPts_ = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
  // 0 when the container gives no count, which turns off the truncation test in Next.
  declaredFrames_ = st->nb_frames;
  decodedFrames_ = 0;
  draining_ = false;
  info_ = {};
  info_.width = w;
  info_.height = h;
  AVRational rate = av_guess_frame_rate(format_, st, nullptr);
  // A rate of 25/1 gives 0.04 s; an unknown rate is taken as 30 frames a second.
  info_.frameDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
  // The stream's duration is in time_base units: 76800 units of 1/12800 s make 6 s. The
  // container's, used when the stream has none, is in units of 1/AV_TIME_BASE s. With neither,
  // duration stays 0.
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0) info_.duration = st->duration * av_q2d(st->time_base);
  else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
    info_.duration = static_cast<double>(format_->duration) / AV_TIME_BASE;
  return true;
}

// Asks the codec for a picture first and feeds it a packet when it answers EAGAIN, because one
// packet may yield no frame or several. `out` is filled on Frame and `error` is set on Error.
VideoDecoder::Result VideoDecoder::Next(DecodedFrame& out, std::string& error) {
  if (!codec_) {
    error = "no clip is open";
    return Result::Error;
  }
  for (;;) {
    int rc = avcodec_receive_frame(codec_, frame_);
    if (rc == 0) {
      bool ok = Convert(out, error);
      av_frame_unref(frame_);
      return ok ? Result::Frame : Result::Error;
    }
    if (rc == AVERROR_EOF) {
      // The file said how many frames it holds: fewer is a cut-off download, not the clip's end.
      if (declaredFrames_ > 0 && decodedFrames_ < declaredFrames_) {
        error = "the file ends after " + std::to_string(decodedFrames_) + " of its " + std::to_string(declaredFrames_) +
                " frames";
        return Result::Error;
      }
      if (decodedFrames_ == 0) {
        error = "the clip holds no frame";
        return Result::Error;
      }
      return Result::End;
    }
    if (rc != AVERROR(EAGAIN)) {
      error = "undecodable frame (" + AvError(rc) + ")";
      return Result::Error;
    }
    rc = av_read_frame(format_, packet_);
    if (rc == AVERROR_EOF) {
      if (draining_) return Result::End;
      draining_ = true;
      // A null packet tells the codec that the input is over. The frames it still holds back for
      // reordering then come out before it reports AVERROR_EOF.
      avcodec_send_packet(codec_, nullptr);
      continue;
    }
    if (rc < 0) {
      error = "unreadable data (" + AvError(rc) + ")";
      return Result::Error;
    }
    // Packets of other streams, such as sound, are dropped.
    if (packet_->stream_index != stream_) {
      av_packet_unref(packet_);
      continue;
    }
    rc = avcodec_send_packet(codec_, packet_);
    // The codec keeps its own reference to the data, so ours is given up at once, before the
    // result is looked at, and the packet can be read into again.
    av_packet_unref(packet_);
    if (rc < 0 && rc != AVERROR(EAGAIN)) {
      error = "undecodable data (" + AvError(rc) + ")";
      return Result::Error;
    }
  }
}

bool VideoDecoder::Convert(DecodedFrame& out, std::string& error) {
  // The picture's own size is tested because a stream can change size midway, after the checks in
  // Open.
  if (frame_->width <= 0 || frame_->height <= 0 || static_cast<int64_t>(frame_->width) * frame_->height > maxPixels_) {
    error = "a frame of " + std::to_string(frame_->width) + "x" + std::to_string(frame_->height) +
            " is over the cap of " + std::to_string(maxPixels_) + " pixels";
    return false;
  }
  // The output size is the one fixed at Open. The scaler below is reused until the input's size or
  // format changes, then rebuilt.
  const int w = info_.width, h = info_.height;
  // A frame of another size than the first is scaled to it, so the texture keeps one size.
  scale_ = sws_getCachedContext(scale_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format), w, h,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scale_) {
    error = "cannot convert frames of pixel format " + std::to_string(frame_->format);
    return false;
  }
  const size_t row = static_cast<size_t>(w) * 4;
  rgba_.resize(row * h);
  uint8_t* dst[4] = {rgba_.data(), nullptr, nullptr, nullptr};
  int dstStride[4] = {static_cast<int>(row), 0, 0, 0};
  sws_scale(scale_, frame_->data, frame_->linesize, 0, frame_->height, dst, dstStride);
  out.pixels.resize(static_cast<size_t>(w) * h);
  auto* px = reinterpret_cast<uint8_t*>(out.pixels.data());
  // FFmpeg writes the top row first, so the rows are copied in reverse: with h = 3, source row 0
  // goes to row 2 and row 2 to row 0.
  for (int y = 0; y < h; ++y) std::memcpy(px + static_cast<size_t>(h - 1 - y) * row, rgba_.data() + y * row, row);
  int64_t pts = frame_->best_effort_timestamp;
  AVStream* st = format_->streams[stream_];
  // With a time base of 1/12800 and startPts_ 1000, pts 1512 becomes 0.04 s; frames stamped before
  // the start are held at 0. Without a timestamp the zero-based frame index gives the time, so at
  // 0.04 s a frame the third one gets 0.08 s.
  out.time = pts == AV_NOPTS_VALUE ? decodedFrames_ * info_.frameDuration
                                   : std::max(0.0, (pts - startPts_) * av_q2d(st->time_base));
  ++decodedFrames_;
  return true;
}

bool VideoDecoder::Rewind(std::string& error) {
  if (!codec_) {
    error = "no clip is open";
    return false;
  }
  // The backward flag lands on a key frame at or before the start, from which decoding can resume.
  int rc = av_seek_frame(format_, stream_, startPts_, AVSEEK_FLAG_BACKWARD);
  if (rc < 0) {
    error = "cannot go back to the start (" + AvError(rc) + ")";
    return false;
  }
  // Drops what the codec has buffered and ends its drained state; without this it would refuse new
  // packets after the end of the clip.
  avcodec_flush_buffers(codec_);
  draining_ = false;
  // The declared frame count is compared against one pass, so counting starts over.
  decodedFrames_ = 0;
  return true;
}

}  // namespace engine
