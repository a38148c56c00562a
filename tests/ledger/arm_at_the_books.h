// For the kill tests of the imports: counts the file calls from the first
// call on a ledger file ("LEDRA.") on. The lock and the start-up checks
// before it are every program's, tried by their own tests.
#pragma once

#include <string_view>

#include "common/file_calls.h"
#include "tests/support/file_faults.h"

namespace books::test {

class ArmAtTheBooks : public file_calls::Hook {
public:
    explicit ArmAtTheBooks(FileFaults& faults) : faults_(faults) { file_calls::set_hook(this); }
    ~ArmAtTheBooks() override { file_calls::set_hook(&faults_); }
    ArmAtTheBooks(const ArmAtTheBooks&) = delete;
    ArmAtTheBooks& operator=(const ArmAtTheBooks&) = delete;

    int before(file_calls::Call call, const char* path) override {
        if (!armed_ && path != nullptr && std::string_view(path).find("LEDRA.") != std::string_view::npos) {
            armed_ = true;
            faults_.arm();
        }
        return faults_.before(call, path);
    }

private:
    FileFaults& faults_;
    bool armed_ = false;
};

}  // namespace books::test
