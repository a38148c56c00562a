/*
 * Tests the byte layout of vendor and invoice records. Texts sit at fixed offsets as counted
 * strings, a length byte followed by characters, and each amount takes six bytes. decode reads the
 * fields and encode writes them back. Buffers are prefilled with a stale byte, so each round trip
 * also shows that bytes past a text's length return unchanged. Further cases cover the blank
 * templates and the comparisons that decide whether a check field is paid, selected or open, and
 * whether a second name line is present.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "payables/payables_records.h"

namespace books::payables {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A counted text laid into a record by hand: length byte, then the characters.
void put_text(Bytes& b, std::size_t at, std::string_view text) {
    // Only the length byte and the text's own characters are written. The rest of the field keeps
    // the buffer's filler.
    b[at] = static_cast<std::uint8_t>(text.size());
    std::memcpy(&b[at + 1], text.data(), text.size());
}
void put_bytes(Bytes& b, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    // Copies raw bytes in place, used here for six-byte amounts.
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<long>(at));
}

// The stored encodings of 100 and -1.
constexpr std::initializer_list<std::uint8_t> hundred = {0x87, 0, 0, 0, 0, 0x48};
constexpr std::initializer_list<std::uint8_t> minus_one = {0x81, 0, 0, 0, 0, 0x80};

// Each counted text takes its length byte plus its capacity. The first name takes 1 + 31 bytes, so
// the second name starts at 32.
TEST(PayablesRecords, VendorFieldsAtTheirOffsets) {
    Bytes b(VendorRecord::size, 'z');  // stale bytes beyond each text's length
    put_text(b, 0, "ACME SUPPLY");
    put_text(b, 32, "");
    put_text(b, 64, "ACME      ");
    put_text(b, 75, "12 MAIN ST");
    put_text(b, 107, "SPRINGFIELD IL 62701");
    put_bytes(b, 139, hundred);
    put_bytes(b, 145, minus_one);
    put_bytes(b, 151, {0, 0, 0, 0, 0, 0});
    put_text(b, 157, "510");
    put_text(b, 161, "15");
    // Decoding stops each text at its length byte, so the 'z' filler never appears in a field
    // value.
    const VendorRecord v = VendorRecord::decode(b.data());
    EXPECT_EQ(v.name_1, "ACME SUPPLY");
    EXPECT_EQ(v.name_2, "");
    EXPECT_EQ(v.code, "ACME      ");
    EXPECT_EQ(v.street, "12 MAIN ST");
    EXPECT_EQ(v.city, "SPRINGFIELD IL 62701");
    EXPECT_EQ(static_cast<double>(v.ytd_invoices), 100.0);
    EXPECT_EQ(static_cast<double>(v.ytd_checks), -1.0);
    EXPECT_EQ(static_cast<double>(v.auto_amount), 0.0);
    EXPECT_EQ(v.default_account, "510");
    EXPECT_EQ(v.auto_due_day, "15");
    Bytes again(VendorRecord::size);
    v.encode(again.data());
    EXPECT_EQ(again, b);  // stale bytes come back unchanged
}

// b[57] is the single period byte after the check date, set to 0 to give this_period of 0.
TEST(PayablesRecords, InvoiceFieldsAtTheirOffsets) {
    Bytes b(InvoiceRecord::size, 'q');
    put_text(b, 0, "ACME      ");
    put_text(b, 11, "0601");
    put_text(b, 16, "0630");
    put_text(b, 21, "INV-77        ");
    put_text(b, 36, "510");
    put_bytes(b, 40, minus_one);
    put_text(b, 46, " pay ");
    put_text(b, 52, "    ");
    b[57] = 0;
    const InvoiceRecord r = InvoiceRecord::decode(b.data());
    EXPECT_EQ(r.vendor_code, "ACME      ");
    EXPECT_EQ(r.invoice_date, "0601");
    EXPECT_EQ(r.due_date, "0630");
    EXPECT_EQ(r.number, "INV-77        ");
    EXPECT_EQ(r.account, "510");
    EXPECT_EQ(static_cast<double>(r.amount), -1.0);
    EXPECT_EQ(r.check_field, " pay ");
    EXPECT_EQ(r.check_date, "    ");
    EXPECT_EQ(r.this_period, 0);
    Bytes again(InvoiceRecord::size);
    r.encode(again.data());
    EXPECT_EQ(again, b);
}

// Each blank text is full length and filled with blanks, each amount is zero bytes, and the
// invoice template ends with a period byte of 1.
TEST(PayablesRecords, BlankTemplates) {
    Bytes v(VendorRecord::size);
    VendorRecord::blank().encode(v.data());
    for (std::size_t at : {0u, 32u, 75u, 107u}) {
        EXPECT_EQ(v[at], 31) << at;
        EXPECT_EQ(std::string(v.begin() + static_cast<long>(at) + 1, v.begin() + static_cast<long>(at) + 32), std::string(31, ' '));
    }
    EXPECT_EQ(std::string(v.begin() + 64, v.begin() + 75), "\x0a" + std::string(10, ' '));
    EXPECT_EQ(std::string(v.begin() + 139, v.begin() + 157), std::string(18, '\0'));
    EXPECT_EQ(std::string(v.begin() + 157, v.begin() + 164), "\x03   \x02  ");

    Bytes i(InvoiceRecord::size);
    InvoiceRecord::blank().encode(i.data());
    const std::string expected = "\x0a" + std::string(10, ' ') + "\x04    \x04    \x0e" + std::string(14, ' ') +
                                 "\x03   " + std::string(6, '\0') + "\x05     \x04    \x01";
    EXPECT_EQ(std::string(i.begin(), i.end()), expected);
}

// The three tests compare the check field as a string against five blanks. Equal means open, " pay
// " means selected, and anything else sorting above means paid. A field sorting below five blanks
// is none of the three.
TEST(PayablesRecords, PaidSelectedAndOpenCheckFields) {
    struct Case {
        std::string check;
        bool paid, selected, unselected;
    } cases[] = {
        {"     ", false, false, true},  // open
        {" pay ", false, true, false},   // selected for payment
        {"1001 ", true, false, false},   // paid by check 1001
        {"    1", true, false, false},   // a number right-aligned still compares above the blanks
        {" pax ", true, false, false},   // anything else above five blanks is a check number
        {"", false, false, false},       // an empty field sorts below five blanks: none of the three
        {"   ", false, false, false},    // so does a shorter run of blanks
        {"\x1f    ", false, false, false},  // a control character sorts below a blank
    };
    for (const Case& c : cases) {
        InvoiceRecord r = InvoiceRecord::blank();
        r.check_field = c.check;
        EXPECT_EQ(r.is_paid(), c.paid) << '"' << c.check << '"';
        EXPECT_EQ(r.is_selected(), c.selected) << '"' << c.check << '"';
        EXPECT_EQ(r.is_unselected(), c.unselected) << '"' << c.check << '"';
    }
}

// has_name_2 is true only when the name sorts above 31 blanks, so shorter runs of blanks or an
// empty name count as absent.
TEST(PayablesRecords, ASecondNameLineIsPresentWhenItSortsAfterBlanks) {
    const std::pair<std::string, bool> cases[] = {
        {std::string(31, ' '), false},
        {"", false},
        {"   ", false},  // shorter than the blank template: sorts below it
        {"ACCOUNTS DEPT.", true},
        {std::string(30, ' ') + "X", true},
    };
    for (const auto& [name, present] : cases) {
        VendorRecord v = VendorRecord::blank();
        v.name_2 = name;
        EXPECT_EQ(v.has_name_2(), present) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace books::payables
