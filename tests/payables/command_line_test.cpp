#include <gtest/gtest.h>

#include <filesystem>

#include "payables/payables_command.h"
#include "payables/payables_shell.h"
#include "tests/payables/payables_builders.h"
#include "tests/support/command_run.h"
#include "tests/support/harness.h"

namespace books::payables {
namespace {

// The ledger's chart, two vendors and an invoice line of each kind: open,
// selected for payment and paid.
struct PayablesCommandLine : ::testing::Test {
    PayablesCommandLine() {
        dir.write("LEDRA.COA", test::file_of(std::vector{test::account("500", "MAPLE STREET BAKERY")}));
        VendorRecord acme = test::vendor("ACME", "ACME SUPPLY, INC.");
        acme.street = "12 MAIN ST";
        acme.city = "SPRINGFIELD IL";
        acme.default_account = "500";
        acme.auto_amount = 1234.5;
        acme.auto_due_day = "15";
        acme.ytd_invoices = 2500;
        acme.ytd_checks = -12.5;
        dir.write("BILRA.VND", test::file_of(std::vector{acme, test::vendor("BOLT", "BOLT & NUT")}));
        InvoiceRecord paid = test::invoice("ACME", "A-100", 300, "1041 ");
        paid.check_date = "0605";
        paid.this_period = 0;
        dir.write("BILRA.INV", test::file_of(std::vector{test::invoice("ACME", "A-101", 19.99),
                                                        test::invoice("BOLT", "77", -5, selected_for_payment), paid}));
    }
    test::CommandOutcome run(std::vector<std::string> args) {
        args.push_back(dir.path());
        return test::run_command_line(command_program, args, platform);
    }
    test::TempDir dir;
    test::TestPlatform platform;
};

TEST_F(PayablesCommandLine, VendorsAndInvoicesAsCsv) {
    EXPECT_EQ(run({"--export", "csv"}).out,
              "code,name_1,name_2,street,city,default_account,auto_amount,auto_due_day,ytd_invoices,ytd_checks\r\n"
              "ACME,\"ACME SUPPLY, INC.\",,12 MAIN ST,SPRINGFIELD IL,500,1234.50,15,2500.00,-12.50\r\n"
              "BOLT,BOLT & NUT,,,,,0.00,,0.00,0.00\r\n");
    EXPECT_EQ(run({"--export", "csv", "--table", "invoices"}).out,
              "vendor_code,invoice_number,invoice_date,due_date,account,amount,status,check_number,check_date,"
              "this_period\r\n"
              "ACME,A-101,06-01,06-30,500,19.99,open,,,yes\r\n"
              "BOLT,77,06-01,06-30,500,-5.00,selected,,,yes\r\n"
              "ACME,A-100,06-01,06-30,500,300.00,paid,1041,06-05,no\r\n");
}

TEST_F(PayablesCommandLine, TheExportFileIsTheOneTheMenuWrites) {
    test::Harness h(ProgramKind::payables);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    h.keys.type("x{Home}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}");
    EXPECT_THROW(payables_main(h.ui, {dir.path()}), test::ScriptExhausted);  // back in the menu
    std::filesystem::current_path(before);
    const std::vector<std::uint8_t> menu = dir.read("BILRA.PRN");
    EXPECT_EQ(run({"--export", "prn"}).out, std::string(menu.begin(), menu.end()));
}

// The history files are read with the vendors and the invoice lines as one
// set: a new period that moves the paid line to AP1.INV while the vendor
// activity reads makes it read everything again, so the line shows once.
TEST_F(PayablesCommandLine, HistoryIsReadWithTheCurrentLinesAsOneSet) {
    InvoiceRecord paid = test::invoice("ACME", "A-100", 300, "1041 ");
    paid.check_date = "0605";
    const std::size_t waits = platform.delays.size();
    test::CommandOutcome o;
    {
        test::BeforeFirstOpen new_period("AP1.INV", [&] {
            dir.write("AP1.INV", test::file_of(std::vector{paid}));
            dir.write("BILRA.INV", test::file_of(std::vector{test::invoice("ACME", "A-101", 19.99)}));
        });
        o = run({"--report", "vendor-activity", "--without-headings"});
        EXPECT_TRUE(new_period.done);
    }
    EXPECT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(platform.delays.size(), waits + 1);  // one wait, one more read
    EXPECT_EQ(test::count_of(o.out, "A-100"), 1u) << o.out;
    EXPECT_NE(o.out.find("A-101"), std::string::npos) << o.out;
}

TEST_F(PayablesCommandLine, AMissingChartIsTold) {
    std::filesystem::remove(dir.file("LEDRA.COA"));
    const test::CommandOutcome no_chart = run({"--export", "csv"});
    EXPECT_EQ(no_chart.code, exit_failed);
    EXPECT_EQ(no_chart.error, "Unable to open the file LEDRA.COA in " + dir.path() +
                                  ". Start ledra on these books first: it makes the chart of accounts.");
}

}  // namespace
}  // namespace books::payables
