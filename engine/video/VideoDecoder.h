// One clip opened through FFmpeg and decoded frame by frame into RGBA pixels at the clip's size,
// bottom row first as engine textures keep them. Only the file protocol and the mp4 family of
// containers are opened, and a clip whose frames are bigger than the pixel cap is refused before
// any frame is decoded. Not thread-aware: the player's worker owns one.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color32.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

struct VideoInfo {
  int width = 0, height = 0;
  double duration = 0;       // seconds; 0 when the file does not say
  double frameDuration = 0;  // seconds of one frame
};

struct DecodedFrame {
  std::vector<Color32> pixels;  // width * height, bottom row first
  double time = 0;              // seconds from the clip's start
};

class VideoDecoder {
 public:
  // The containers and protocols FFmpeg may use for a clip.
  static constexpr const char* kFormatWhitelist = "mov,mp4,m4a,3gp,3g2,mj2";
  static constexpr const char* kProtocolWhitelist = "file";

  enum class Result { Frame, End, Error };

  VideoDecoder() = default;
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False with `error` set when the file cannot be played. `interrupt`, when set, ends a blocking
  // read early (the player is closing).
  bool Open(const std::string& path, int64_t maxPixels, std::string& error,
            const std::atomic<bool>* interrupt = nullptr);
  const VideoInfo& info() const { return info_; }
  Result Next(DecodedFrame& out, std::string& error);
  // Back to the first frame.
  bool Rewind(std::string& error);

 private:
  bool Convert(DecodedFrame& out, std::string& error);
  void Release();

  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scale_ = nullptr;
  std::vector<uint8_t> rgba_;
  int stream_ = -1;
  int64_t maxPixels_ = 0;
  int64_t startPts_ = 0;
  int64_t declaredFrames_ = 0;
  int64_t decodedFrames_ = 0;
  bool draining_ = false;
  const std::atomic<bool>* interrupt_ = nullptr;
  VideoInfo info_;
};

}  // namespace engine
