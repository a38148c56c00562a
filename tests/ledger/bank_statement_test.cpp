// Reading bank statements: CSV files in the layouts banks write them, the
// rules file that describes them, and OFX files of both versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/helper_program.h"
#include "common/run_program.h"
#include "ledger/bank_csv.h"
#include "ledger/account_match.h"
#include "ledger/bank_ofx.h"
#include "ledger/import_record.h"
#include "ledger/import_rules.h"
#include "ledger/ofx_reader_lines.h"
#include "tests/support/temp_dir.h"

namespace books::ledger {
namespace {

struct Expected {
    int line;
    Date date;
    Cents amount;
    std::string description, reference;
};

struct BankFile {
    const char* bank;
    std::string rules;  // the layout lines; the accounts are added
    std::string bytes;
    std::vector<Expected> lines;
    std::optional<Cents> closing;
};

ImportRules rules_of(const std::string& layout) {
    return read_import_rules("bank-account 110\nsuspense-account 999\n" + layout, "bank.rules", true);
}

// Latin-1: "ä" is E4, "ü" FC.
const std::vector<BankFile> bank_files = {
    {"comma, month first, a byte-order mark, quoted descriptions with commas, grouped balances",
     "skip 1\ndate-format MM/DD/YYYY\ndate-column 1\ndescription-column 2\nreference-column 3\namount-column 4\n"
     "balance-column 5\n",
     "\xEF\xBB\xBF" "Date,Description,Check Number,Amount,Balance\r\n"
     "11/28/2026,\"SHELL OIL 5744, SPRINGFIELD IL\",,-45.10,\"1,954.90\"\r\n"
     "11/30/2026,\"CHECK \"\"1043\"\"\",1043,-120.00,\"1,834.90\"\r\n",
     {{2, {2026, 11, 28}, -4510, "SHELL OIL 5744, SPRINGFIELD IL", ""},
      {3, {2026, 11, 30}, -12000, "CHECK \"1043\"", "1043"}},
     183490},
    {"semicolon, decimal comma, Latin-1, account lines above the headings, newest first",
     "separator ;\ndecimal-comma yes\nencoding latin-1\nskip 3\ndate-format DD.MM.YYYY\ndate-column 1\n"
     "description-column 2\namount-column 3\nbalance-column 4\n",
     "Kontonummer;12345678\r\n\r\nBuchungstag;Verwendungszweck;Betrag;Saldo\r\n"
     "30.11.2026;B\xE4" "ckerei M\xFCller Lieferung;-1.234,56;10.765,44\r\n"
     "27.11.2026;\"Gutschrift; Kunde 4711\";2.000,00;12.000,00\r\n",
     {{4, {2026, 11, 30}, -123456, "B\xC3\xA4" "ckerei M\xC3\xBCller Lieferung", ""},
      {5, {2026, 11, 27}, 200000, "Gutschrift; Kunde 4711", ""}},
     1076544},
    {"paid out and paid in columns, pound signs, two columns of description, day first",
     "skip 1\ndate-format DD/MM/YYYY\ndate-column 1\ndescription-column 2 3\ndebit-column 4\ncredit-column 5\n"
     "balance-column 6\n",
     "Date,Type,Description,Paid out,Paid in,Balance\n"
     "03/11/2026,DD,BRITISH GAS,\xC2\xA3" "56.20,,\xC2\xA3" "943.80\n"
     "5/11/2026,BGC,CUSTOMER PAYMENT,,\"\xC2\xA3" "1,250.00\",\"\xC2\xA3" "2,193.80\"\n",
     {{2, {2026, 11, 3}, -5620, "DD BRITISH GAS", ""}, {3, {2026, 11, 5}, 125000, "BGC CUSTOMER PAYMENT", ""}},
     219380},
    {"tabs, compact dates with a time, brackets and a trailing minus for money out, no balance",
     "separator tab\nskip 1\ndate-format YYYYMMDD\ndate-column 1\ndescription-column 2\namount-column 3\n",
     "Posted\tPayee\tAmount\n20261102 08:15\tRENT NOVEMBER\t(800.00)\n\n20261103\tREFUND\t15.5\n20261104\tFEE\t2.00-\n",
     {{2, {2026, 11, 2}, -80000, "RENT NOVEMBER", ""},
      {4, {2026, 11, 3}, 1550, "REFUND", ""},
      {5, {2026, 11, 4}, -200, "FEE", ""}},
     std::nullopt},
};

TEST(BankCsv, ReadsTheLayoutsBanksWrite) {
    for (const BankFile& f : bank_files) {
        SCOPED_TRACE(f.bank);
        const Statement st = read_csv_statement(f.bytes, "bank.csv", rules_of(f.rules));
        ASSERT_EQ(st.lines.size(), f.lines.size());
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            const StatementLine& got = st.lines[i];
            const Expected& want = f.lines[i];
            EXPECT_EQ(got.line, want.line) << i;
            EXPECT_EQ(got.date.year * 10000 + got.date.month * 100 + got.date.day,
                      want.date.year * 10000 + want.date.month * 100 + want.date.day) << i;
            EXPECT_EQ(got.amount, want.amount) << i;
            EXPECT_EQ(got.description, want.description) << i;
            EXPECT_EQ(got.reference, want.reference) << i;
        }
        EXPECT_EQ(st.closing_balance, f.closing);
    }
}

TEST(BankCsv, AmountsAsBanksWriteThem) {
    struct Case {
        const char* text;
        bool decimal_comma;
        std::optional<Cents> cents;
    };
    const Case cases[] = {
        {"1.234,56", true, 123456},  {"1 234,50", true, 123450},  {"1,5", true, 150},      {"(12.00)", false, -1200},
        {"12.00-", false, -1200},    {"$1,200.00", false, 120000}, {"-$5", false, -500},    {"+7.10", false, 710},
        {"12.340", false, 1234},     {"12.345", false, std::nullopt}, {"1.234,56", false, std::nullopt},
        {"12,3x", true, std::nullopt}, {"abc", false, std::nullopt}, {"-", false, std::nullopt}, {",", true, std::nullopt},
    };
    for (const Case& c : cases) {
        bool empty = true;
        EXPECT_EQ(read_bank_amount(c.text, c.decimal_comma, empty), c.cents) << c.text;
        EXPECT_FALSE(empty) << c.text;
    }
    bool empty = false;
    EXPECT_EQ(read_bank_amount("  ", false, empty), std::nullopt);
    EXPECT_TRUE(empty);
}

TEST(BankCsv, AStatementThatCannotBeReadNamesItsLine) {
    const std::string layout = "separator ;\ndecimal-comma yes\nskip 1\ndate-format DD.MM.YYYY\ndate-column 1\n"
                               "description-column 2\namount-column 3\n";
    struct Case {
        const char* fault;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"a day the month lacks", "h\n01.02.2026;A;1,00\n31.02.2026;B;1,00\n",
         "bank.csv line 3: \"31.02.2026\" is not a date in the form DD.MM.YYYY"},
        {"an amount with a letter", "h\n01.02.2026;A;12,3x\n", "bank.csv line 2: \"12,3x\" is not an amount"},
        {"a short line", "h\n01.02.2026;A\n", "bank.csv line 2: no column 3 (the amount): the line has 2"},
        {"a quote never closed", "h\n01.02.2026;\"A;1,00\n02.02.2026;B;1,00\n",
         "bank.csv line 2: a quote that is never closed"},
        {"a line on the line after a quoted line end", "h\n01.02.2026;\"two\nlines\";1,00\n02.02.2026;B;x\n",
         "bank.csv line 4: \"x\" is not an amount"},
    };
    for (const Case& c : cases) {
        try {
            (void)read_csv_statement(c.bytes, "bank.csv", rules_of(layout));
            ADD_FAILURE() << c.fault << ": read";
        } catch (const StatementError& e) {
            EXPECT_EQ(e.message, c.message) << c.fault;
        }
    }
    try {
        (void)read_csv_statement("h\n01.02.2026;A;;\n", "bank.csv",
                                 rules_of("separator ;\nskip 1\ndate-format DD.MM.YYYY\ndate-column 1\n"
                                          "description-column 2\ndebit-column 3\ncredit-column 4\n"));
        ADD_FAILURE() << "a line without money read";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.message, "bank.csv line 2: neither a debit nor a credit");
    }
}

TEST(ImportRules, AFaultyRulesFileNamesItsLine) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string accounts = "bank-account 110\nsuspense-account 999\n";
    const std::string layout = "date-column 1\ndescription-column 2\namount-column 3\n";
    const Case cases[] = {
        {accounts + layout + "colour blue\n", "bank.rules line 6: unknown setting \"colour\""},
        {accounts + layout + "match SHELL\n    description Fuel\nmatch GAS\n    account 620\n",
         "bank.rules line 6: the rule for \"SHELL\" names no account"},
        {accounts + "    account 620\n", "bank.rules line 3: an indented line belongs under a \"match\" line"},
        {accounts + layout + "date-format 2026\n", "bank.rules line 6: a date format names YYYY (or YY), MM and DD, as DD.MM.YYYY"},
        {accounts + "date-column 0\n", "bank.rules line 3: a column is a number from 1 to 200, not \"0\""},
        {accounts + "bank-account 1100\n", "bank.rules line 3: an account number has 1 to 3 characters, not \"1100\""},
        {"suspense-account 999\n" + layout, "bank.rules: name the bank's account: bank-account NNN"},
        {accounts + "date-column 1\ndescription-column 2\namount-column 3\ndebit-column 4\ncredit-column 5\n",
         "bank.rules: name either amount-column, or debit-column and credit-column"},
        {accounts + "date-column 1\ndescription-column 2\ndebit-column 4\n",
         "bank.rules: debit-column and credit-column go together"},
    };
    for (const Case& c : cases) {
        try {
            (void)read_import_rules(c.text, "bank.rules", true);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const RulesError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
    // For OFX the layout is not needed; the rules are read as for CSV.
    const ImportRules r = read_import_rules(accounts + "# fuel\n\nmatch shell\n\taccount 620\n\tdescription Fuel\n"
                                                       "\treference CARD\n",
                                            "bank.rules", false);
    ASSERT_EQ(r.rules.size(), 1u);
    EXPECT_EQ(r.rules[0].pattern, "shell");
    EXPECT_EQ(r.rules[0].account, "620");
    EXPECT_EQ(r.rules[0].description, "Fuel");
    EXPECT_EQ(r.rules[0].reference, "CARD");
    EXPECT_EQ(r.rules[0].line, 5);
}

// The same two transactions and closing balance as OFX 1.x (SGML, tags
// left open) and as OFX 2.x (XML).
const std::string ofx_body_sgml =
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20261201<LANGUAGE>ENG</SONRS>"
    "</SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS>"
    "<CURDEF>USD<BANKACCTFROM><BANKID>121000248<ACCTID>4455667788<ACCTTYPE>CHECKING</BANKACCTFROM>"
    "<BANKTRANLIST><DTSTART>20261101<DTEND>20261130"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261128120000<TRNAMT>-45.10<FITID>2026112801<NAME>SHELL OIL 5744"
    "<MEMO>SPRINGFIELD IL</STMTTRN>"
    "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261130120000<TRNAMT>-120.00<FITID>2026113002<CHECKNUM>1043"
    "<NAME>CHECK 1043</STMTTRN>"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>1834.90<DTASOF>20261130120000</LEDGERBAL></STMTRS></STMTTRNRS>"
    "</BANKMSGSRSV1></OFX>\n";

const std::string ofx_body_xml =
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
    "<DTSERVER>20261201</DTSERVER><LANGUAGE>ENG</LANGUAGE></SONRS></SIGNONMSGSRSV1>"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
    "<STMTRS><CURDEF>USD</CURDEF><BANKACCTFROM><BANKID>121000248</BANKID><ACCTID>4455667788</ACCTID>"
    "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM><BANKTRANLIST><DTSTART>20261101</DTSTART><DTEND>20261130</DTEND>"
    "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20261128120000</DTPOSTED><TRNAMT>-45.10</TRNAMT>"
    "<FITID>2026112801</FITID><NAME>SHELL OIL 5744</NAME><MEMO>SPRINGFIELD IL</MEMO></STMTTRN>"
    "<STMTTRN><TRNTYPE>CHECK</TRNTYPE><DTPOSTED>20261130120000</DTPOSTED><TRNAMT>-120.00</TRNAMT>"
    "<FITID>2026113002</FITID><CHECKNUM>1043</CHECKNUM><NAME>CHECK 1043</NAME></STMTTRN>"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>1834.90</BALAMT><DTASOF>20261130120000</DTASOF></LEDGERBAL>"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

const std::string ofx1 = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                         "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n" +
                         ofx_body_sgml;
const std::string ofx2 = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                         "<?OFX OFXHEADER=\"200\" VERSION=\"220\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
                         "NEWFILEUID=\"NONE\"?>\n" +
                         ofx_body_xml;

TEST(BankOfx, ReadsBothVersions) {
    for (const auto& [version, text] : {std::pair{"1.x SGML", ofx1}, std::pair{"2.x XML", ofx2}}) {
        SCOPED_TRACE(version);
        test::TempDir dir;
        dir.write("bank.ofx", std::vector<std::uint8_t>(text.begin(), text.end()));
        const Statement st = read_ofx_statement(dir.file("bank.ofx"));
        ASSERT_EQ(st.lines.size(), 2u);
        const StatementLine& a = st.lines[0];
        EXPECT_EQ(a.date.year * 10000 + a.date.month * 100 + a.date.day, 20261128);
        EXPECT_EQ(a.amount, -4510);
        EXPECT_EQ(a.description, "SHELL OIL 5744 SPRINGFIELD IL");
        EXPECT_EQ(a.id, "2026112801");
        const StatementLine& b = st.lines[1];
        EXPECT_EQ(b.date.year * 10000 + b.date.month * 100 + b.date.day, 20261130);
        EXPECT_EQ(b.amount, -12000);
        EXPECT_EQ(b.reference, "1043");
        EXPECT_EQ(b.id, "2026113002");
        EXPECT_EQ(st.closing_balance, 183490);
    }
}

TEST(BankOfx, AFileThatIsNoStatementIsRefused) {
    test::TempDir dir;
    const std::string text = "Date,Description,Amount\n11/28/2026,SHELL,-45.10\n";
    dir.write("bank.ofx", std::vector<std::uint8_t>(text.begin(), text.end()));
    try {
        (void)read_ofx_statement(dir.file("bank.ofx"));
        ADD_FAILURE() << "read";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.message, dir.file("bank.ofx") + ": not an OFX bank statement");
    }
}

// books-ofx itself on both versions: the lines it writes, with its
// standard error among them, so that nothing the library might say mixes
// with them unseen.
TEST(BankOfx, BooksOfxWritesTheStatementAsItsLines) {
    const std::string reader = find_helper_program(ofx_reader_name);
    ASSERT_FALSE(reader.empty()) << "no books-ofx beside the tests";
    // The library names an account by the bank's id, branch (none here) and
    // account number, parted by blanks.
    std::vector<std::string> expected = {
        "account\t121000248  4455667788",
        "balance\t1834.9",
        "books-ofx 1",
        "transaction\t2026-11-28\t-45.1\tSHELL OIL 5744\tSPRINGFIELD IL\t\t\t2026112801",
        "transaction\t2026-11-30\t-120\tCHECK 1043\t\t1043\t\t2026113002",
    };
    for (const auto& [version, text] : {std::pair{"1.x SGML", ofx1}, std::pair{"2.x XML", ofx2}}) {
        SCOPED_TRACE(version);
        test::TempDir dir;
        dir.write("bank.ofx", std::vector<std::uint8_t>(text.begin(), text.end()));
        const ProgramRun run = run_program({reader, dir.file("bank.ofx")}, "", "OFX reader", ErrorOutput::with_output);
        ASSERT_EQ(run.problem, "");
        ASSERT_TRUE(run.output.starts_with("books-ofx 1\n")) << run.output;
        ASSERT_TRUE(run.output.ends_with("\n")) << run.output;
        // In the order the library hands them over.
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < run.output.size();) {
            const std::size_t end = run.output.find('\n', at);
            lines.push_back(run.output.substr(at, end - at));
            at = end + 1;
        }
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, expected);
    }
}

// What the library reads but no cents stand for, through books-ofx: the
// import refuses it by the transaction's number, never takes an amount cast
// from it.
TEST(BankOfx, AmountsBeyondTheBooksAreRefused) {
    struct Case {
        const char* amount;
        const char* balance;
        const char* message;
    };
    const Case cases[] = {
        {"NaN", "1834.90", " transaction 1 (2026112801) has an amount that is not a number"},
        {"1e300", "1834.90", " transaction 1 (2026112801) has an amount that has more than 15 digits before the point"},
        {"-99999999999999999999.99", "1834.90",
         " transaction 1 (2026112801) has an amount that has more than 15 digits before the point"},
        {"-45.10", "1e300", ": the closing balance has more than 15 digits before the point"},
    };
    for (const Case& c : cases) {
        std::string text = ofx1;
        text.replace(text.find("-45.10"), 6, c.amount);
        text.replace(text.find("1834.90"), 7, c.balance);
        test::TempDir dir;
        dir.write("bank.ofx", std::vector<std::uint8_t>(text.begin(), text.end()));
        try {
            (void)read_ofx_statement(dir.file("bank.ofx"));
            ADD_FAILURE() << c.amount << ": read";
        } catch (const StatementError& e) {
            EXPECT_EQ(e.message, dir.file("bank.ofx") + c.message);
        }
    }
}

}  // namespace
}  // namespace books::ledger

namespace books::ledger {
namespace {

TEST(AccountMatch, TheFirstRuleHoldingTheTextNamesTheAccount) {
    const ImportRules rules = read_import_rules("bank-account 110\nsuspense-account 999\n"
                                                "match shell\n  account 620\n  description Fuel\n"
                                                "match SHELL OIL\n  account 630\n"
                                                "match fee\n  account 610\n  reference FEE\n",
                                                "bank.rules", false);
    struct Case {
        std::string description, reference;
        const char* account;
        const char* stored_description;
        const char* stored_reference;
    };
    const Case cases[] = {
        {"Shell Oil 5744", "", "620", "Fuel", ""},  // any case; the first rule holds
        {"CARD FEE", "2026113012345", "610", "CARD FEE", "FEE"},
        {"Transfer to savings", "2026113012345", "999", "Transfer to savings", "12345"},  // the reference's end
        {"B\xC3\xA4" "ckerei  M\xC3\xBCller   Lieferung Nr 4711", "", "999",
         "B\x84" "ckerei M\x81" "ller Liefe", ""},  // one blank between words, 21 characters, code page 437
    };
    for (const Case& c : cases) {
        StatementLine line;
        line.description = c.description;
        line.reference = c.reference;
        const MatchedLine m = match_line(rules, line);
        EXPECT_EQ(m.account, c.account) << c.description;
        EXPECT_EQ(m.description, c.stored_description) << c.description;
        EXPECT_EQ(m.reference, c.stored_reference) << c.description;
        EXPECT_EQ(m.rule == nullptr, std::string(c.account) == "999") << c.description;
    }
}

TEST(ImportRecord, LinesAlikeCountByTheirNumberAndOldOnesAreDropped) {
    const auto line = [](Date d, Cents amount, const char* description) {
        StatementLine l;
        l.date = d;
        l.amount = amount;
        l.description = description;
        return imported_line("110", l);
    };
    const ImportedLine fee = line({2026, 11, 21}, -250, "BANK FEE");
    const ImportedLine old = line({2024, 12, 12}, -250, "BANK FEE");  // two years before December 12, 2026
    const ImportedLine kept = line({2024, 12, 13}, -250, "BANK FEE");
    // Two fees recorded; the statement has three, and a fee of another amount
    // and another account's fee are other lines.
    StatementLine other_account;
    other_account.date = {2026, 11, 21};
    other_account.amount = -250;
    other_account.description = "BANK FEE";
    const std::vector<ImportedLine> recorded = {fee, fee};
    const std::vector<ImportedLine> statement = {fee, line({2026, 11, 21}, -260, "BANK FEE"), fee, fee,
                                                 imported_line("120", other_account)};
    EXPECT_EQ(lines_not_imported(recorded, statement), (std::vector<std::size_t>{1, 3, 4}));

    const std::vector<std::uint8_t> bytes = import_record_bytes({old, kept, fee}, {fee}, {2026, 12, 12});
    ASSERT_EQ(bytes.size(), 3u * ImportedLine::size);
    std::vector<ImportedLine> back(3);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(ImportedLine::decode(bytes.data() + i * ImportedLine::size, back[i]));
    EXPECT_EQ(back, (std::vector<ImportedLine>{kept, fee, fee}));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "20241213");
    EXPECT_EQ(std::string(bytes.begin() + 24, bytes.begin() + 32), "110     ");
}

}  // namespace
}  // namespace books::ledger
