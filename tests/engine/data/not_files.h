#pragma once
// Files that are not files, for the loaders' tests: a named pipe no one writes to, a link to
// /dev/zero, and a regular file (sparse, so it costs no disk) one byte over a size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

struct NotFiles {
    std::filesystem::path pipe, zero, huge;

    NotFiles(const std::filesystem::path& dir, const std::string& extension, std::uintmax_t hugeBytes)
        : pipe(dir / ("pipe" + extension)), zero(dir / ("zero" + extension)), huge(dir / ("huge" + extension)) {
        std::filesystem::create_directories(dir);
        ::mkfifo(pipe.c_str(), 0600);
        std::filesystem::create_symlink("/dev/zero", zero);
        std::ofstream{huge};
        std::filesystem::resize_file(huge, hugeBytes);
    }
    std::vector<std::filesystem::path> all() const { return {pipe, zero, huge}; }
};

// Runs `read` on a thread of its own and tells whether it came back within a few seconds. A read
// stuck on the pipe is let go by opening and closing the pipe's other end, so a failing test ends.
inline bool comesBack(const std::filesystem::path& pipe, const std::function<void()>& read) {
    std::promise<void> done;
    std::future<void> back = done.get_future();
    std::thread reader([&] {
        read();
        done.set_value();
    });
    const bool inTime = back.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    while (back.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    reader.join();
    return inTime;
}
