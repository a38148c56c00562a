// The offer of kept work at start-up: only the program's own folders, and a
// damaged one set aside without touching the books.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/kept_work.h"
#include "tests/support/harness.h"

namespace books {
namespace {

void folder(const test::TempDir& dir, const std::string& name, const std::string& about,
            const std::vector<std::string>& files) {
    std::filesystem::create_directories(dir.file("recovery/" + name));
    dir.write("recovery/" + name + "/recovery.txt", std::vector<std::uint8_t>(about.begin(), about.end()));
    for (const std::string& f : files) dir.write("recovery/" + name + "/" + f, {1, 2, 3});
}

TEST(KeptWork, OnlyTheProgramsOwnFoldersAreOfferedAndADamagedOneIsSetAside) {
    test::Harness h(ProgramKind::payroll);
    test::TempDir dir;
    h.ui.settings.data_path = dir.path();
    dir.write("WAGRA.EMP", {9});
    folder(dir, "2026-12-10-bilra", "program bilra\nfile BILRA.VND\n", {"BILRA.VND"});
    // Names a file that is not the payroll's: never written.
    folder(dir, "2026-12-11-wagra", "program wagra\nfile LEDRA.COA\n", {"LEDRA.COA"});
    h.keys.type(" ");  // the key after the message
    offer_kept_work(h.ui);
    EXPECT_EQ(h.keys.remaining(), 0u);
    EXPECT_TRUE(dir.exists("recovery/2026-12-10-bilra/BILRA.VND"));  // another program's, left alone
    EXPECT_TRUE(dir.exists("recovery/set-aside/2026-12-11-wagra/LEDRA.COA"));
    EXPECT_FALSE(dir.exists("LEDRA.COA"));
    EXPECT_EQ(dir.read("WAGRA.EMP"), std::vector<std::uint8_t>{9});
}

}  // namespace
}  // namespace books
