#pragma once
// The built-in pictures are kept in the program's resources as the PNG files of the Linux build
// and decoded by the system's imaging component into 24-bit sections.
//
// The imaging component is a COM one. It runs on one worker thread of the decoder's own, in the
// multithreaded apartment, started at the first picture and ended with the decoder: the window's
// thread keeps no apartment of ours (a single-threaded one costs a quarter of a second at start-up
// under Wine), and a thread, an apartment and a factory made again for every picture cost more
// than decoding a small one. The caller waits for each picture, as with the system's own loader;
// GDI's objects belong to the process, so the window's thread draws what the worker made.

#include <cstddef>
#include <windows.h>

namespace karuvo {

class PictureDecoder {
  public:
    explicit PictureDecoder(HINSTANCE instance) : instance_(instance) {}
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Starts the worker, which loads the imaging component, so that it is ready by the time the
    // first picture is asked for: the caller goes on meanwhile (making its windows).
    void prepare() { startWorker(); }
    // A built-in picture's size as its PNG header gives it, without decoding it; false if there is
    // no such picture or its bytes do not start as a PNG's.
    bool builtInSize(int resourceId, int& width, int& height) const;
    // An image file's pixels (a PNG) in a 24-bit section, for the caller to delete; null if the
    // bytes are no picture the system can decode. One caller at a time.
    HBITMAP decode(const void* data, std::size_t size);
    // A built-in bitmap by its resource number, for the caller to delete; null if there is none
    // or it cannot be decoded.
    HBITMAP builtIn(int resourceId);
    // The built-in bitmap drawn at twice the size, for the caller to delete; null if there is none.
    HBITMAP doubleSize(int resourceId);

  private:
    // A built-in picture's bytes, mapped read-only; null if there is none.
    const void* resourceBytes(int resourceId, std::size_t& size) const;
    bool startWorker();
    static DWORD WINAPI serve(void* decoder);
    void serveJobs();

    HINSTANCE instance_;
    HANDLE worker_ = nullptr;
    HANDLE jobReady_ = nullptr; // set by the caller: a job, or the end
    HANDLE jobDone_ = nullptr;  // set by the worker: the job's bitmap is in decoded_
    // The one job in hand, written by the caller before jobReady_ and read by the worker after.
    const void* data_ = nullptr;
    std::size_t size_ = 0;
    bool ending_ = false;
    HBITMAP decoded_ = nullptr;
};

} // namespace karuvo
