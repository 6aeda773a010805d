#pragma once
// PictureDecoder: turns picture files into the pixels textures keep (an
// ARGB8888 SDL surface, the software renderer's own format), decoding PNG
// rows straight into that format (no RGBA copy to convert).
//
// decodeLater() hands a file to a small pool of decoding threads and gives
// back its pending pixels at once, so a scene that asks for eighty pictures
// while it is built has them decoded side by side while the main thread
// carries on; a texture needs its pixels only when it is first drawn (and
// uploaded, on the main thread), and then decodes them itself if no
// decoding thread has begun on them yet. The size of a PNG is read from its
// header beforehand, so sprites are sized at once. With decoding ahead
// switched off (headless runs, which draw only for a screenshot), nothing
// is decoded until it is drawn.
//
//   PictureDecoder::Header header;
//   if (PictureDecoder::readPngHeader(path, &header)) {
//       auto pending = PictureDecoder::getInstance().decodeLater(path);
//       SDL_Surface* pixels = pending->take();  // waits; nullptr if corrupt
//   }

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace eng {

// The result of one decoding job, shared by the job and the texture.
class PendingPixels {
public:
    explicit PendingPixels(std::string path) : path_(std::move(path)) {}
    ~PendingPixels();
    PendingPixels(const PendingPixels&) = delete;
    PendingPixels& operator=(const PendingPixels&) = delete;

    const std::string& getPath() const { return path_; }
    // The surface (nullptr when the file could not be decoded), which becomes
    // the caller's: decoded here when no thread has begun on it, else waited
    // for. Call once.
    SDL_Surface* take();
    // For the decoding threads: decodes unless it was taken or begun.
    void decodeIfNotBegun();

private:
    enum class State { Waiting, Decoding, Done };
    // Moves Waiting to Decoding; false when someone else began.
    bool begin();
    void finish(SDL_Surface* surface);

    std::string path_;
    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Waiting;
    SDL_Surface* surface_ = nullptr;
};

class PictureDecoder {
public:
    struct Header {
        int width = 0;
        int height = 0;
    };

    static PictureDecoder& getInstance();
    // Finishes the jobs queued, then stops the threads.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The size from a PNG file's signature and header chunk; false when the
    // file is missing, not a PNG, or of a size no texture takes.
    static bool readPngHeader(const std::string& fullPath, Header* header);
    // Decodes a PNG or JPEG file at once, on the calling thread (any).
    static SDL_Surface* decodeFile(const std::string& fullPath);
    static SDL_Surface* decodeBytes(const uint8_t* data, size_t size);
    // JPEG bytes into a new surface of the given SDL pixel format.
    static SDL_Surface* decodeJpeg(const uint8_t* data, size_t size, uint32_t sdlFormat);

    // Pending pixels of the file, queued for the decoding threads when
    // decoding ahead (the default).
    std::shared_ptr<PendingPixels> decodeLater(const std::string& fullPath);
    void setDecodeAhead(bool ahead) { decodeAhead_ = ahead; }
    bool isDecodingAhead() const { return decodeAhead_; }

private:
    PictureDecoder() = default;
    void startThreadsIfNeeded();
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<PendingPixels>> jobs_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
    bool decodeAhead_ = true;  // main thread only
};

}  // namespace eng
