/*
 * Checks how active connections and their phone numbers are read from a dial-up service. A FakeRas
 * plays the service and records each call, so the tests compare both the result and the exact
 * sequence of probes, fetches and reads. Enumeration first finds a record size the service
 * accepts, from the largest down, and then fetches with a buffer sized for the connections found.
 * A lookup asks for sizes before it reads the entry. The fake can be bent to fail, to change
 * between calls or to claim too much.
 */
#include "dialup/connection_watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_ras.h"

namespace movira::dialup {

// Readable failures: gtest finds this beside the type.
void PrintTo(const ActiveConnection& c, std::ostream* out) {
    *out << "{" << c.handle << " \"" << c.entry_name << "\" \"" << c.device_type << "\" \""
         << c.device_name << "\" \"" << c.phonebook << "\" " << c.subentry
         << " guid[0]=" << int{c.entry_guid[0]} << "}";
}

namespace {

using ::testing::ElementsAreArray;
using testing::FakeRas;
using testing::RasCall;
using Kind = RasCall::Kind;

// Fills every field, so that one lost in a smaller record shows in the comparison.
ActiveConnection connection(std::uint32_t handle, std::string name) {
    ActiveConnection c;
    c.handle = handle;
    c.entry_name = std::move(name);
    c.device_type = "modem";
    c.device_name = "USR Sportster 33600";
    c.phonebook = "C:\\rasphone.pbk";
    c.subentry = 1;
    // Sixteen different bytes, 0xA0 to 0xAF, so a GUID read from a shifted offset can't compare
    // equal.
    for (std::uint8_t i = 0; i < 16; ++i) c.entry_guid[i] = static_cast<std::uint8_t>(0xA0 + i);
    return c;
}

// What a record of `size` keeps of a full connection.
ActiveConnection as_seen_at(ActiveConnection c, std::uint32_t size) {
    // Smaller records end earlier, so the losses add up as the size falls: 692 keeps everything,
    // 676 has no GUID and 412 also lacks the phonebook and subentry.
    if (size <= 676) c.entry_guid = {};
    if (size <= 412) {
        c.phonebook.clear();
        c.subentry = 0;
    }
    // The smallest record has no device fields and a name field of 21 bytes, which leaves 20 for a
    // name with its closing zero. The cut is made in bytes and can fall inside a UTF-8 letter. The
    // minimum keeps shorter names from being padded with zeros.
    if (size <= 32) {
        c.device_type.clear();
        c.device_name.clear();
        c.entry_name.resize(std::min<std::size_t>(c.entry_name.size(), 20));
    }
    return c;
}

// The part of a recorded call that the scenarios compare: its kind, the record size stated in it
// and the buffer size passed.
struct EnumCall {
    Kind kind;
    std::uint32_t record_size;
    std::uint32_t byte_count;
    bool operator==(const EnumCall&) const = default;
};

void PrintTo(const EnumCall& call, std::ostream* out) {
    *out << (call.kind == Kind::probe ? "probe " : "fetch ") << call.record_size << "/"
         << call.byte_count;
}

// One scenario: what the service accepts and has up, how it misbehaves, and the calls and result
// that must follow.
struct ListCase {
    const char* name;
    std::set<std::uint32_t> accepted;
    std::vector<ActiveConnection> up;
    std::function<void(FakeRas&)> bend;  // turns the fake into a failing service
    std::vector<EnumCall> expected_calls;
    std::vector<ActiveConnection> expected;
};

// Prints the name alone in place of the whole case.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class ListActiveConnections : public ::testing::TestWithParam<ListCase> {};

// The calls are checked as well as the list, since a wrong size or an extra fetch could still end
// in the right connections.
TEST_P(ListActiveConnections, ProbesFetchesAndParsesAsTheServiceAnswers) {
    const auto& c = GetParam();
    FakeRas ras;
    ras.accepted_sizes = c.accepted;
    ras.connections = c.up;
    // Cases with an ordinary service pass nullptr, which leaves the function empty. Calling it
    // would throw.
    if (c.bend) c.bend(ras);

    EXPECT_EQ(list_active_connections(ras), c.expected);

    std::vector<EnumCall> calls;
    for (const auto& call : ras.calls) {
        // The buffer state is checked at once and left out of the comparison, as it has to be
        // zeroed in probes and fetches alike.
        calls.push_back({call.kind, call.record_size, call.byte_count});
        EXPECT_TRUE(call.buffer_zeroed);
    }
    EXPECT_THAT(calls, ElementsAreArray(c.expected_calls));
}

// The four record sizes in use. A set sorts them upwards, so the order of probing comes from the
// code under test.
const std::set<std::uint32_t> kAll{692, 676, 412, 32};
const ActiveConnection kDialUp = connection(0x1001, "Dial-up");
// A Cyrillic name, so that the byte length of the text differs from its number of letters.
const ActiveConnection kWork = connection(0x2002, "Работа");

// Runs before each fetch, but the size check lets it add a connection once. The first fetch of 692
// bytes is then too small for two records, and the repeat with 1384 succeeds.
void add_one_at_first_fetch(FakeRas& ras) {
    ras.before_fetch = [](FakeRas& r) {
        if (r.connections.size() == 1) r.connections.push_back(kWork);
    };
}

// A probe passes 4 bytes, just the size field, and a fetch passes record size times connections,
// as in 2 * 692 = 1384. A refused size leads to the next smaller one, but another probe error ends
// the search. In the case that gives up, one more link comes up before each fetch, so buffers for
// 1, 2, 3 and 4 records are each one short. A claim of 1000 records in a buffer of 692 bytes still
// yields one.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ListActiveConnections,
    ::testing::Values(
        ListCase{"NoConnectionOneProbeNoFetch", kAll, {}, nullptr, {{Kind::probe, 692, 4}}, {}},
        ListCase{"Only412WithOneConnection",
                 {412},
                 {kDialUp},
                 nullptr,
                 {{Kind::probe, 692, 4},
                  {Kind::probe, 676, 4},
                  {Kind::probe, 412, 4},
                  {Kind::fetch, 412, 412}},
                 {as_seen_at(kDialUp, 412)}},
        ListCase{"NothingAcceptedFourProbes",
                 {},
                 {kDialUp},
                 nullptr,
                 {{Kind::probe, 692, 4},
                  {Kind::probe, 676, 4},
                  {Kind::probe, 412, 4},
                  {Kind::probe, 32, 4}},
                 {}},
        ListCase{"Size32ShortNameNoDevice",
                 {32},
                 {connection(7, "Провайдер Интернет")},  // 34 bytes of UTF-8
                 nullptr,
                 {{Kind::probe, 692, 4},
                  {Kind::probe, 676, 4},
                  {Kind::probe, 412, 4},
                  {Kind::probe, 32, 4},
                  {Kind::fetch, 32, 32}},
                 {as_seen_at(connection(7, "Провайдер Интернет"), 32)}},
        ListCase{"Size676HasPhonebookNotGuid",
                 {676, 412, 32},
                 {kDialUp},
                 nullptr,
                 {{Kind::probe, 692, 4}, {Kind::probe, 676, 4}, {Kind::fetch, 676, 676}},
                 {as_seen_at(kDialUp, 676)}},
        ListCase{"TwoAt692InServiceOrder",
                 kAll,
                 {kWork, kDialUp},
                 nullptr,
                 {{Kind::probe, 692, 4}, {Kind::fetch, 692, 1384}},
                 {kWork, kDialUp}},
        ListCase{"NameFillingItsWholeField",
                 kAll,
                 {connection(9, std::string(300, 'N'))},
                 [](FakeRas& r) { r.texts_fill_fields = true; },
                 {{Kind::probe, 692, 4}, {Kind::fetch, 692, 692}},
                 {connection(9, std::string(257, 'N'))}},
        ListCase{"NameFillingItsWholeShortField",
                 {32},
                 {connection(9, std::string(30, 'N'))},
                 [](FakeRas& r) { r.texts_fill_fields = true; },
                 {{Kind::probe, 692, 4},
                  {Kind::probe, 676, 4},
                  {Kind::probe, 412, 4},
                  {Kind::probe, 32, 4},
                  {Kind::fetch, 32, 32}},
                 {[] {
                     // Here the field has no closing zero, so all 21 bytes are name, one more than
                     // as_seen_at leaves. The name is therefore set after the other fields are
                     // cut.
                     auto c = as_seen_at(connection(9, ""), 32);
                     c.entry_name = std::string(21, 'N');
                     return c;
                 }()}},
        ListCase{"ConnectionUpBetweenProbeAndFetch",
                 kAll,
                 {kDialUp},
                 add_one_at_first_fetch,
                 {{Kind::probe, 692, 4}, {Kind::fetch, 692, 692}, {Kind::fetch, 692, 1384}},
                 {kDialUp, kWork}},
        ListCase{"ConnectionDownBetweenProbeAndFetch",
                 kAll,
                 {kDialUp, kWork},
                 [](FakeRas& r) { r.before_fetch = [](FakeRas& f) { f.connections.resize(1); }; },
                 {{Kind::probe, 692, 4}, {Kind::fetch, 692, 1384}},
                 {kDialUp}},
        ListCase{
            "FetchTooSmallEveryTimeGivesUpAfterThreeRepeats",
            kAll,
            {kDialUp},
            [](FakeRas& r) { r.before_fetch = [](FakeRas& f) { f.connections.push_back(kWork); }; },
            {{Kind::probe, 692, 4},
             {Kind::fetch, 692, 692},
             {Kind::fetch, 692, 1384},
             {Kind::fetch, 692, 2076},
             {Kind::fetch, 692, 2768}},
            {}},
        ListCase{"FetchFailingGivesEmptyList",
                 kAll,
                 {kDialUp},
                 [](FakeRas& r) { r.fetch_error = 5; },
                 {{Kind::probe, 692, 4}, {Kind::fetch, 692, 692}},
                 {}},
        ListCase{"ProbeFailingWithoutCountMakesNoFetch",
                 kAll,
                 {kDialUp},
                 [](FakeRas& r) { r.probe_error = 5; },
                 {{Kind::probe, 692, 4}},
                 {}},
        ListCase{"CountClaimedBeyondBufferReadsOnlyWhatItHolds",
                 kAll,
                 {kDialUp},
                 [](FakeRas& r) { r.fetch_count_claim = 1000; },
                 {{Kind::probe, 692, 4}, {Kind::fetch, 692, 692}},
                 {kDialUp}}),
    [](const auto& test) { return std::string(test.param.name); });

// The first call is refused at every size. The second must start at 692 again and not remember the
// refusal.
TEST(ListActiveConnectionsAgain, ProbesFromTheLargestSizeOnEveryCall) {
    FakeRas ras;
    ras.accepted_sizes = {};
    list_active_connections(ras);
    ras.accepted_sizes = {692};
    // Cleared so that the front of the list is the first probe of the second call.
    ras.calls.clear();
    ras.connections = {kDialUp};

    EXPECT_EQ(list_active_connections(ras), std::vector{kDialUp});
    ASSERT_FALSE(ras.calls.empty());
    EXPECT_EQ(ras.calls.front().record_size, 692u);
}

// need_size is the size the service says the entry takes, and read_error makes the final read
// fail. Left empty, neither interferes.
struct PhoneCase {
    const char* name;
    testing::FakeEntry entry;
    std::optional<std::uint32_t> need_size;
    std::optional<std::uint32_t> read_error;
    std::string expected;
};

void PrintTo(const PhoneCase& c, std::ostream* out) { *out << c.name; }

class EntryPhoneNumber : public ::testing::TestWithParam<PhoneCase> {};

// The number is cut down to its digits, and a failed read gives an empty text, the same as an
// entry without a number.
TEST_P(EntryPhoneNumber, ReadsTheDigitsOfTheLocalNumber) {
    const auto& c = GetParam();
    FakeRas ras;
    ras.entries["Dial-up"] = c.entry;
    ras.need_size = c.need_size;
    ras.read_error = c.read_error;
    EXPECT_EQ(entry_phone_number(ras, "Dial-up"), c.expected);
}

// Area and country code are set in one case to show that they don't get into the result. The short
// sizes test the limit of what was returned: the number starts at byte 27, so 30 bytes hold its
// first three digits, 555, and 20 bytes hold none. With 2 bytes not even the size field is
// complete.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryPhoneNumber,
    ::testing::Values(
        PhoneCase{"PunctuatedNumber", {"12-34 (5)", "", 0}, {}, {}, "12345"},
        PhoneCase{"NumberWithoutDigits", {"office", "", 0}, {}, {}, ""},
        PhoneCase{"EmptyNumber", {"", "", 0}, {}, {}, ""},
        PhoneCase{"AreaAndCountryCodeLeftOut", {"555-01-02", "495", 7}, {}, {}, "5550102"},
        PhoneCase{"ReadFailing", {"5550102", "", 0}, {}, 632, ""},
        PhoneCase{"EntryNeedingMoreThanTheRecord", {"5550102", "", 0}, 4000, {}, "5550102"},
        PhoneCase{"EntryCutShortInsideTheNumber", {"5550102", "", 0}, 30, {}, "555"},
        PhoneCase{"EntryCutShortBeforeTheNumber", {"5550102", "", 0}, 20, {}, ""},
        PhoneCase{"EntryShorterThanItsSizeField", {"5550102", "", 0}, 2, {}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// The record size and the needed size differ here, to show where each one goes: the buffer has the
// needed 2500 bytes, while the size stated in the record stays 1768.
TEST(EntryPhoneNumberCalls, SizeQueryNeedQueryThenReadWithTheRecordSize) {
    FakeRas ras;
    ras.entry_record_size = 1768;
    ras.need_size = 2500;
    ras.entries["Dial-up"] = {"5550102", "", 0};
    entry_phone_number(ras, "Dial-up");

    ASSERT_EQ(ras.calls.size(), 3u);
    const auto& size_query = ras.calls[0];
    EXPECT_EQ(size_query.kind, Kind::size_query);
    // Both queries pass a size of 0, as they ask how much is needed and read nothing.
    EXPECT_EQ(size_query.byte_count, 0u);
    const auto& need_query = ras.calls[1];
    EXPECT_EQ(need_query.kind, Kind::need_query);
    EXPECT_EQ(need_query.byte_count, 0u);
    const auto& read = ras.calls[2];
    EXPECT_EQ(read.kind, Kind::read);
    EXPECT_EQ(read.record_size, 1768u);
    EXPECT_EQ(read.byte_count, 2500u);
    EXPECT_TRUE(read.buffer_zeroed);
    // A null phonebook asks for the default one, and it has to be the same in all three calls.
    for (const auto& call : ras.calls) EXPECT_TRUE(call.phonebook_null);
}

// The query for the needed size already fails for an unknown entry, so no read follows.
TEST(EntryPhoneNumberCalls, UnknownEntryMakesNoReadCall) {
    FakeRas ras;
    EXPECT_EQ(entry_phone_number(ras, "Nowhere"), "");
    EXPECT_EQ(ras.count(Kind::need_query), 1u);
    EXPECT_EQ(ras.count(Kind::read), 0u);
}

// The name from the enumeration is the key of the lookup. Its UTF-8 bytes must pass through both
// unchanged, or an entry with a Cyrillic name would not be found.
TEST(EntryPhoneNumberCalls, LookupGetsTheNameBytesTheEnumerationReported) {
    FakeRas ras;
    ras.connections = {kWork};
    ras.entries[kWork.entry_name] = {"8 (495) 123-45-67", "", 0};

    const auto connections = list_active_connections(ras);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(entry_phone_number(ras, connections[0].entry_name), "84951234567");
    // The last call is the one that read the entry, so this is the name the service itself was
    // given.
    EXPECT_EQ(ras.calls.back().entry_name, std::optional<std::string>("Работа"));
}

// A text as a phonebook may hold it and the digits to be left.
struct TextCase {
    std::string text;
    std::string digits;
};

class DigitsOnly : public ::testing::TestWithParam<TextCase> {};

TEST_P(DigitsOnly, KeepsTheTenAsciiDigitsInOrder) {
    EXPECT_EQ(digits_only(GetParam().text), GetParam().digits);
}

// Digits behind other text are kept too, so the extension 89 joins the number. Arabic-Indic and
// full-width digits are longer UTF-8 sequences with no ASCII digit bytes in them, so they leave
// nothing.
INSTANTIATE_TEST_SUITE_P(Texts, DigitsOnly,
                         ::testing::Values(TextCase{"12-34 (5)", "12345"}, TextCase{"", ""},
                                           TextCase{"+7 (495) 1234567 доб. 89", "7495123456789"},
                                           TextCase{"٣٤ ９", ""}, TextCase{"*99#", "99"}));

// A field filled to its end has no closing zero, so the capacity has to end the text.
TEST(FixedFieldText, StopsAtTheFirstZeroByteOrTheCapacity) {
    const std::uint8_t field[] = {'a', 'b', 0, 'c', 'd'};
    EXPECT_EQ(fixed_field_text(field, 5), "ab");
    // These two bytes have no zero after them, so reading on would leave the array.
    EXPECT_EQ(fixed_field_text(field + 3, 2), "cd");
    EXPECT_EQ(fixed_field_text(field, 1), "a");
    // With a capacity of 0 the pointer isn't read, so it may be null.
    EXPECT_EQ(fixed_field_text(nullptr, 0), "");
}

}  // namespace
}  // namespace movira::dialup
