#include "app/ResidentMemory.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace App
{
double ResidentMemory::MaxMegabytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
    {
        return 0.0;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux counts KiB
}

double ResidentMemory::CurrentMegabytes()
{
    // "size resident shared ..." in pages; read with a stack buffer, since the F2 window asks each frame.
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        return 0.0;
    }
    char text[128];
    const ssize_t length = read(file, text, sizeof(text) - 1);
    close(file);
    if (length <= 0)
    {
        return 0.0;
    }
    text[length] = '\0';
    char* end = nullptr;
    std::strtoull(text, &end, 10);
    const unsigned long long pages = std::strtoull(end, nullptr, 10);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return static_cast<double>(pages) * static_cast<double>(pageSize > 0 ? pageSize : 4096) /
           (1024.0 * 1024.0);
}
} // namespace App
