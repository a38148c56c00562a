#include "common/helper_program.h"

#include <climits>
#include <unistd.h>

namespace books {

std::string find_helper_program(std::string_view name) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string folder(self, static_cast<std::size_t>(n));
    folder.erase(folder.rfind('/') + 1);
    for (const std::string& path : {folder + std::string(name),
                                    folder + BOOKS_LIBEXEC_FROM_BIN + "/" + std::string(name)}) {
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

}  // namespace books
