/*
 * Runs one typed suite of contract tests against both the memory store and the SQLite store
 * through the PrefStore interface, then puts SQLite files through reopening, killing, damage,
 * locks and missing WAL support, and ends with the printed form of values. Values are compared
 * through SameValue and printed through Describe, so a type change shows up as well as a changed
 * value. Many file tests open a store in an inner scope, because the closing destructor has to run
 * before the files on disk are inspected or opened again. File tests work in a TempDir of their
 * own, and those run over a case table take a new one per case.
 */
#include "platform/prefs/pref_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/prefs/memory_pref_store.hpp"
#include "platform/prefs/sqlite_pref_store.hpp"
#include "platform/prefs/sqlite_wal.hpp"
#include "tests/support/expect_errors.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Records log lines and keeps the expected errors off the test output.
class LogCapture {
  public:
    // The listener writes to lines_ through this. Members are built in declaration order, so
    // lines_ exists before id_ registers a callback that could append to it.
    LogCapture()
        : id_(Log::AddListener([this](LogLevel level, std::string_view text) {
              lines_.emplace_back(level, std::string(text));
          })) {
        Log::SetStderrEnabled(false);
    }
    // Unregistering comes first, so no line can reach lines_ while the object is being torn down.
    // Stderr is switched on outright rather than put back to an earlier state, so an inner capture
    // would end the silence of an outer one: do not nest them.
    ~LogCapture() {
        Log::RemoveListener(id_);
        Log::SetStderrEnabled(true);
    }
    // A copy would share id_ and remove the same listener twice, while the callback would still
    // point at the first object.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Filters the recorded lines at each call and returns copies, so a result taken earlier does
    // not change when more is logged. Other levels are recorded but left out.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& [level, text] : lines_) {
            if (level == LogLevel::Error) errors.push_back(text);
        }
        return errors;
    }

  private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
    int id_;
};

// Floats compare by bits, so -0 and 0 differ and a NaN equals a NaN.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // Different alternatives are unequal whatever they hold, so integer 3 and float 3 do not
    // match. This also guarantees that the std::get on b below finds a float.
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        // Two NaNs match here whatever their payload bits. Neither == nor the bit comparison below
        // would give that answer.
        if (std::isnan(*x) || std::isnan(y)) return std::isnan(*x) && std::isnan(y);
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(y);
    }
    return a == b;
}

// The type is printed with the text because the integer 12 and the string "12" format alike, and a
// failure between them would otherwise be unreadable.
std::string Describe(const std::optional<PrefValue>& value) {
    if (!value) return "(nothing)";
    return std::string(PrefTypeName(TypeOf(*value))) + " \"" + FormatPrefValue(*value) + "\"";
}

// A file that cannot be opened reads as an empty string, not as an error, so callers that need the
// file to exist must check that separately.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends, before a store opens the same path.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Files a move-aside produced, without the sidecars that travel with them.
std::vector<std::string> MovedAsideFiles(const TempDir& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // A sidecar bears the moved file's name plus a suffix and so passes the prefix test too.
        // Without this check, a database moved together with its journal would count as two.
        const bool sidecar =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.db.corrupt-") && !sidecar) {
            found.push_back(entry.path().string());
        }
    }
    // Directory iteration has no defined order.
    std::sort(found.begin(), found.end());
    return found;
}

// Values chosen where a store could quietly change them: the int32 limits, a float
// with no exact decimal form, a negative zero, a subnormal, the infinities and a NaN,
// empty and multi-byte texts, an embedded NUL, and keys that would break spliced SQL.
const std::vector<std::pair<std::string, PrefValue>>& RoundTripCases() {
    // Keys must stay unique, since tests compare the size of this list with the number of stored
    // entries. The text with a NUL needs its length of 12 (6 + 1 + 5), as a constructor without it
    // would stop at "before". The digits stored as text catch a store that turns them into a
    // number.
    static const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"zero", PrefValue{std::int32_t{0}}},
        {"negative", PrefValue{std::int32_t{-42}}},
        {"int min", PrefValue{std::numeric_limits<std::int32_t>::min()}},
        {"int max", PrefValue{std::numeric_limits<std::int32_t>::max()}},
        {"tenth", PrefValue{0.1f}},
        {"third", PrefValue{1.0f / 3.0f}},
        {"negative zero", PrefValue{-0.0f}},
        {"whole float", PrefValue{3.0f}},
        {"subnormal", PrefValue{std::numeric_limits<float>::denorm_min()}},
        {"float max", PrefValue{std::numeric_limits<float>::max()}},
        {"infinity", PrefValue{-std::numeric_limits<float>::infinity()}},
        {"nan", PrefValue{std::numeric_limits<float>::quiet_NaN()}},
        {"empty", PrefValue{std::string()}},
        {"unicode", PrefValue{std::string("Fahrzeug \xc3\xa4 \xe8\xbb\x8a \xf0\x9f\x8f\x81")}},
        {"nul inside", PrefValue{std::string("before\0after", 12)}},
        {"digits as text", PrefValue{std::string("12")}},
        {"it's \"quoted\"", PrefValue{std::string("O'Brien")}},
        {"x'); DROP TABLE prefs; --", PrefValue{std::int32_t{7}}},
        {"semi;colon", PrefValue{std::string("a;b")}},
        {"", PrefValue{std::string("empty key")}},
        {"\xe2\x98\x85 star key", PrefValue{2.5f}},
    };
    return cases;
}

// --- Behaviour every store shares -------------------------------------------------------

struct MemoryStoreMaker {
    // The folder is not used, but the parameter stays so that the fixture can call either maker in
    // the same way.
    static std::unique_ptr<PrefStore> Make(const TempDir&) {
        return std::make_unique<MemoryPrefStore>();
    }
};

// Counterpart of the memory maker: adding a store to the contract tests takes one more such type
// in StoreMakers and a name in MakerNames.
struct SqliteStoreMaker {
    static std::unique_ptr<PrefStore> Make(const TempDir& dir) {
        return std::make_unique<SqlitePrefStore>(dir.File("prefs.db"));
    }
};

// Every test gets a new fixture and with it a store of its own, so no test depends on what another
// stored. In the typed tests this base is a dependent type, which is why they reach its members
// through this->.
template <typename Maker>
class PrefStoreContract : public ::testing::Test {
  protected:
    TempDir dir_;
    // Must stay below dir_: the initialiser uses the folder, and members are destroyed in reverse
    // order, so the store closes its file before the TempDir goes.
    std::unique_ptr<PrefStore> store_ = Maker::Make(dir_);
};

// Supplies the readable part of the test name, as in PrefStoreContract/Sqlite, where the type's
// index would stand otherwise. Any maker but the memory one is called "Sqlite", so a third needs a
// branch here.
struct MakerNames {
    template <typename Maker>
    static std::string GetName(int) {
        return std::is_same_v<Maker, MemoryStoreMaker> ? "Memory" : "Sqlite";
    }
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(PrefStoreContract, StoreMakers, MakerNames);

TYPED_TEST(PrefStoreContract, MissingKeysReadAsTheFallback) {
    PrefStore& store = *this->store_;
    // Asking for an absent key is not an error and must not create it. The reads with and without
    // a fallback follow one another on the same key, so a fallback of 0 that got stored would show
    // up when -5 is expected next.
    EXPECT_FALSE(store.Get("absent"));
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", -5), -5);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("absent", "none"), "none");
}

TYPED_TEST(PrefStoreContract, TypedReadsAnswerOnlyTheStoredType) {
    PrefStore& store = *this->store_;
    // The same key is overwritten with each type in turn: a set replaces the old type too.
    for (const PrefValue& value : {PrefValue{std::int32_t{5}}, PrefValue{2.5f},
                                   PrefValue{std::string("five")}, PrefValue{std::int32_t{6}}}) {
        SCOPED_TRACE(Describe(value));
        store.Set("key", value);
        EXPECT_TRUE(store.HasKey("key"));
        const PrefType type = TypeOf(value);
        // No read converts. With 2.5f stored, GetInt gives -1 rather than 2, GetFloat gives 2.5
        // and GetString gives "fallback". The fallbacks differ from every value stored here, so
        // they cannot be mistaken for a hit.
        EXPECT_EQ(store.GetInt("key", -1),
                  type == PrefType::Int ? std::get<std::int32_t>(value) : -1);
        EXPECT_EQ(store.GetFloat("key", -1.0f),
                  type == PrefType::Float ? std::get<float>(value) : -1.0f);
        EXPECT_EQ(store.GetString("key", "fallback"),
                  type == PrefType::String ? std::get<std::string>(value) : "fallback");
    }
}

TYPED_TEST(PrefStoreContract, SetIfAbsentKeepsAValueOfAnyType) {
    PrefStore& store = *this->store_;
    // These equal what the typed getters return for an absent key. A store that judged absence by
    // such a read would take them for missing and overwrite them.
    const PrefValue existing[] = {PrefValue{std::int32_t{0}}, PrefValue{0.0f},
                                  PrefValue{std::string()}};
    for (const PrefValue& value : existing) {
        SCOPED_TRACE(Describe(value));
        // Clears the last round's value, so each type is tried as the first one stored under the
        // key.
        store.DeleteAll();
        store.Set("key", value);
        // Offer every type, the stored one included: none may replace it.
        EXPECT_FALSE(store.SetIfAbsent("key", PrefValue{std::int32_t{9}}));
        EXPECT_FALSE(store.SetIfAbsent("key", PrefValue{9.0f}));
        EXPECT_FALSE(store.SetIfAbsent("key", PrefValue{std::string("nine")}));
        EXPECT_TRUE(SameValue(*store.Get("key"), value)) << Describe(store.Get("key"));
    }
    EXPECT_TRUE(store.SetIfAbsent("fresh", PrefValue{std::string("first")}));
    EXPECT_EQ(store.GetString("fresh"), "first");
}

TYPED_TEST(PrefStoreContract, ListIsSortedByKeyBytes) {
    PrefStore& store = *this->store_;
    // The keys go in unsorted, each with its position as value. The two bytes of the last letter
    // are above 0x7f, so comparing them as signed characters would wrongly put that key ahead of
    // the ASCII ones.
    const std::vector<std::string> insertOrder = {"b", "\xc3\xa4", "ab", "B", "a b", "a", ""};
    for (std::size_t i = 0; i < insertOrder.size(); ++i) {
        store.SetInt(insertOrder[i], static_cast<std::int32_t>(i));
    }
    // Overwriting "a", which held 5, must replace its entry and not add another: seven keys went
    // in and seven are expected.
    store.SetString("a", "text");
    // Byte order: upper case before lower, space before letters, UTF-8 after ASCII.
    const std::vector<std::string> expected = {"", "B", "a", "a b", "ab", "b", "\xc3\xa4"};
    const auto entries = store.List();
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries) keys.push_back(key);
    EXPECT_EQ(keys, expected);
    ASSERT_EQ(entries.size(), expected.size());
    // Checks that values travelled with their keys through the sort: position 2 is "a" with its
    // replaced value, position 5 is "b", which was inserted first and so holds 0.
    EXPECT_TRUE(SameValue(entries[2].second, PrefValue{std::string("text")}));
    EXPECT_TRUE(SameValue(entries[5].second, PrefValue{std::int32_t{0}}));
}

TYPED_TEST(PrefStoreContract, DeleteKeyAndDeleteAll) {
    PrefStore& store = *this->store_;
    store.SetInt("coins", 10);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Ada");

    store.DeleteKey("volume");
    // Deleting an unknown key does nothing, and the two other entries must survive both deletions.
    store.DeleteKey("never stored");
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(store.GetFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_EQ(store.List().size(), 2u);

    store.DeleteAll();
    EXPECT_TRUE(store.List().empty());
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("name"));

    // Emptying the store must leave it usable.
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins"), 3);
}

TYPED_TEST(PrefStoreContract, ListenersHearEachStoredSetAfterItIsStored) {
    PrefStore& store = *this->store_;
    std::vector<std::string> heard;
    const int recorder = store.AddSetListener([&](const std::string& key, const PrefValue& v) {
        // The value must already be readable when the listener hears of it.
        const bool stored = store.Get(key) && SameValue(*store.Get(key), v);
        heard.push_back(key + "=" + FormatPrefValue(v) + (stored ? "" : " (not stored yet)"));
    });
    // The listener needs its own id to remove itself, but the id is known only once AddSetListener
    // returns. Hence a variable declared beforehand and captured by reference; it is filled in
    // before the first set calls the listener.
    int selfRemoving = 0;
    selfRemoving = store.AddSetListener([&](const std::string&, const PrefValue&) {
        heard.push_back("once");
        // Removal happens in the middle of a notification, so the store has to cope with its
        // listener list changing while it is calling listeners.
        store.RemoveSetListener(selfRemoving);
    });

    store.SetInt("coins", 10);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Ada");
    EXPECT_TRUE(store.SetIfAbsent("car", PrefValue{std::int32_t{2}}));
    // The refused set, the deletion and the set made after the recorder was removed must all stay
    // silent.
    EXPECT_FALSE(store.SetIfAbsent("car", PrefValue{std::int32_t{3}}));
    store.DeleteKey("coins");
    store.RemoveSetListener(recorder);
    store.SetInt("coins", 11);

    // Listeners are called in the order they were added, so "coins=10" precedes "once". The second
    // listener then removed itself, and "once" does not come back for the later sets.
    const std::vector<std::string> expected = {"coins=10", "once", "volume=0.25", "name=Ada",
                                               "car=2"};
    EXPECT_EQ(heard, expected);
}

TYPED_TEST(PrefStoreContract, ValuesRoundTripExactly) {
    PrefStore& store = *this->store_;
    // Everything is stored before anything is read, so a key that overwrites or damages another
    // one is noticed.
    for (const auto& [key, value] : RoundTripCases()) store.Set(key, value);
    for (const auto& [key, value] : RoundTripCases()) {
        SCOPED_TRACE("key \"" + key + "\"");
        const std::optional<PrefValue> read = store.Get(key);
        ASSERT_TRUE(read);
        EXPECT_TRUE(SameValue(*read, value)) << Describe(read) << " vs " << Describe(value);
    }
    // An equal count shows that no two keys were merged, for example by cutting them short or
    // folding their case, and that no extra entry appeared.
    EXPECT_EQ(store.List().size(), RoundTripCases().size());
}

// --- The file store ---------------------------------------------------------------------

struct ModeCase {
    // Used just to label failures through SCOPED_TRACE.
    const char* name;
    SqlitePrefStoreDef def;
};

// Settings that a row leaves out keep the defaults of SqlitePrefStoreDef, and the last row uses
// nothing but those. Three tests walk this table, so a new row is at once checked for reopening,
// for its journal mode and for surviving a kill.
const ModeCase kModes[] = {
    {"DELETE+FULL",
     {.journalMode = SqliteJournalMode::Delete, .synchronous = SqliteSynchronous::Full}},
    {"TRUNCATE+NORMAL",
     {.journalMode = SqliteJournalMode::Truncate, .synchronous = SqliteSynchronous::Normal}},
    {"WAL+FULL", {.journalMode = SqliteJournalMode::Wal, .synchronous = SqliteSynchronous::Full}},
    {"WAL+NORMAL",
     {.journalMode = SqliteJournalMode::Wal, .synchronous = SqliteSynchronous::Normal}},
    {"WAL+OFF", {.journalMode = SqliteJournalMode::Wal, .synchronous = SqliteSynchronous::Off}},
    {"WAL+NORMAL exclusive",
     {.journalMode = SqliteJournalMode::Wal,
      .synchronous = SqliteSynchronous::Normal,
      .exclusive = true}},
    {"default", {}},
};

TEST(PrefStoreSqlite, ReopenReadsBackEveryValueWhateverModeWroteIt) {
    for (const ModeCase& mode : kModes) {
        SCOPED_TRACE(mode.name);
        TempDir dir;
        const std::string path = dir.File("nested/data/prefs.db");
        {
            SqlitePrefStore store(path, mode.def);
            for (const auto& [key, value] : RoundTripCases()) store.Set(key, value);
            store.SetString("replaced", "old");
            store.SetInt("replaced", 1);
            store.SetInt("deleted", 1);
            store.DeleteKey("deleted");
        }
        // Opened with default settings whatever mode wrote the file: a reader need not know how
        // the store was configured before.
        const SqlitePrefStore reopened(path);
        auto expected = RoundTripCases();
        // "replaced" is expected once, with the later type, and "deleted" not at all; the size
        // check below would catch either one left over.
        expected.emplace_back("replaced", PrefValue{std::int32_t{1}});
        // std::string compares characters as unsigned bytes, which is the order List promises, so
        // the two lists can be compared position by position.
        std::sort(expected.begin(), expected.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto entries = reopened.List();
        ASSERT_EQ(entries.size(), expected.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].first, expected[i].first);
            EXPECT_TRUE(SameValue(entries[i].second, expected[i].second))
                << "key \"" << expected[i].first << "\": " << Describe(entries[i].second);
        }
    }
}

// A new file takes its journal mode before the table is made, an older file in the other
// mode when it is opened again: either way the file ends in the mode asked for, with its
// values.
TEST(PrefStoreSqlite, NewAndOlderFilesAlikeEndInTheJournalModeAskedFor) {
    // Asks through a separate plain connection, so the answer comes from the file and not from the
    // store's own settings. A new connection reports "delete" for a file written with TRUNCATE, so
    // callers can tell only WAL from not WAL. If the file cannot be opened, the result is empty.
    auto journalOf = [](const std::string& path) {
        sqlite3* db = nullptr;
        std::string mode;
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
            sqlite3_exec(
                db, "PRAGMA journal_mode",
                [](void* out, int, char** values, char**) {
                    *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                    return 0;
                },
                &mode, nullptr);
        }
        // SQLite usually hands out a handle even when opening fails, and it has to be closed in
        // that case too.
        sqlite3_close(db);
        return mode;
    };
    for (const ModeCase& mode : kModes) {
        SCOPED_TRACE(mode.name);
        // Only WAL is kept in the file; the rollback modes are chosen per connection.
        const bool wal = mode.def.journalMode == SqliteJournalMode::Wal;
        TempDir dir;
        const std::string fresh = dir.File("fresh.db");
        { SqlitePrefStore(fresh, mode.def).SetInt("coins", 7); }
        const std::string older = dir.File("older.db");
        {
            SqlitePrefStoreDef other = mode.def;
            // Picks a mode from the other family. For a WAL row the older file starts with a
            // rollback journal; for DELETE and TRUNCATE rows it starts in WAL, and the next
            // opening has to convert it.
            other.journalMode = wal ? SqliteJournalMode::Delete : SqliteJournalMode::Wal;
            SqlitePrefStore(older, other).SetInt("coins", 7);
        }
        { SqlitePrefStore(older, mode.def).SetInt("gems", 2); }
        for (const std::string& path : {fresh, older}) {
            SCOPED_TRACE(path);
            // The mode must be read before the store below opens the file: that one uses default
            // settings and could itself switch the journal.
            const std::string found = journalOf(path);
            // sqlite3_stricmp gives 0 for equal texts and ignores case.
            EXPECT_EQ(sqlite3_stricmp(found.c_str(), "wal") == 0, wal) << found;
            EXPECT_EQ(SqlitePrefStore(path).GetInt("coins"), 7);
        }
    }
}

// A set counts once it has returned: the child acknowledges each one on a pipe, the parent
// kills it without warning part-way, and every acknowledged key must be in the file.
TEST(PrefStoreSqlite, EveryAcknowledgedSetSurvivesKill9) {
    // The kill usually lands while sets are still running. Should the child finish all 300 first,
    // it waits in the pause loop, so the kill finds it alive either way.
    constexpr int kSets = 300;
    constexpr int kKillAfter = 100;
    for (const ModeCase& mode : kModes) {
        SCOPED_TRACE(mode.name);
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        // The fork comes before any store is opened for this file, because an SQLite connection
        // must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            try {
                SqlitePrefStore store(path, mode.def);
                for (int i = 0; i < kSets; ++i) {
                    // The acknowledgement goes out only after the set has returned. Its result is
                    // not looked at here: a set that failed would still be acknowledged, and the
                    // parent would then report it as lost.
                    store.SetInt("key" + std::to_string(i), i);
                    const char ack = 1;
                    // _exit skips destructors and exit handlers, so the child cannot run on into
                    // the parent's tests. Code 3 means the pipe failed and code 2 below an
                    // exception; both show up in the parent's failure message.
                    if (write(acks[1], &ack, 1) != 1) _exit(3);
                }
                // Wait for the kill with the store still open: no orderly close may help.
                for (;;) pause();
            } catch (...) {
                _exit(2);
            }
        }
        // While the parent held a write end itself, its reads would not see the end of the pipe
        // after the child's death, and the draining loop would wait forever.
        close(acks[1]);
        int acknowledged = 0;
        char buffer[64];
        while (acknowledged < kKillAfter) {
            // Each acknowledgement is one byte, so the number of bytes read is the number of sets.
            // One read can bring up to 64, so the count may pass 100 before the loop ends.
            const ssize_t got = read(acks[0], buffer, sizeof buffer);
            // The pipe ended early, so the child is gone; the status check below then reports how.
            if (got <= 0) break;
            acknowledged += static_cast<int>(got);
        }
        // This ends the process but not the operating system, so data already written but not yet
        // synced survives. That is why even synchronous OFF can be held to this rule; a power cut
        // is not tested.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting first means the child can write nothing more, so the draining below sees every
        // acknowledgement and then the end of the pipe.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself with status " << status;
        // Acknowledgements written before the kill are still in the pipe.
        for (ssize_t got; (got = read(acks[0], buffer, sizeof buffer)) > 0;) {
            acknowledged += static_cast<int>(got);
        }
        close(acks[0]);
        ASSERT_GE(acknowledged, kKillAfter);

        const SqlitePrefStore reopened(path, mode.def);
        // With 137 acknowledgements, key0 to key136 must be there. A further set may have been
        // stored just before the kill without being acknowledged, so later keys are not checked.
        for (int i = 0; i < acknowledged; ++i) {
            ASSERT_EQ(reopened.GetInt("key" + std::to_string(i), -1), i)
                << "set " << i << " of " << acknowledged << " acknowledged was lost";
        }
    }
}

// A failed ASSERT leaves only this function and the calling test runs on. The SQL is checked with
// EXPECT instead, so that the connection is closed even when it fails.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The makers are plain function pointers, so the lambdas in the table below cannot capture
// anything.
struct UnreadableCase {
    const char* name;
    // Writes the bad file (and any sidecar) at the path.
    void (*make)(const std::string& path);
    // Suffix of the companion file that make writes, or null when there is none.
    const char* sidecar;
};

// Two kinds of damage: files that are not a whole database, and sound databases whose prefs table
// has a shape the store cannot use. Both have to end the same way.
const UnreadableCase kUnreadable[] = {
    {"garbage bytes",
     [](const std::string& path) {
         // The explicit length of 24 (21 characters of text and 3 bytes) keeps the NUL and what
         // follows it.
         WriteBytes(path,
                    std::string("not a database at all\0\x01\x02", 24) + std::string(5000, '\xee'));
     },
     nullptr},
    {"garbage with a stale journal",
     [](const std::string& path) {
         WriteBytes(path, std::string(4096, 'x'));
         WriteBytes(path + "-journal", std::string(600, 'j'));
     },
     "-journal"},
    {"other columns",
     [](const std::string& path) {
         MakeDatabase(path,
                      "CREATE TABLE prefs (name TEXT, amount INTEGER);"
                      "INSERT INTO prefs VALUES ('coins', 10);");
     },
     nullptr},
    {"keys not unique",
     [](const std::string& path) {
         // Without a unique key "coins" is both 1 and 2, so a read has no single answer.
         MakeDatabase(path,
                      "CREATE TABLE prefs (key TEXT, type TEXT, value);"
                      "INSERT INTO prefs VALUES ('coins', 'int', 1), ('coins', 'int', 2);");
     },
     nullptr},
    {"truncated database",
     [](const std::string& path) {
         // The filler holds 2000 blobs of 200 bytes, about 400,000 bytes, so half the file still
         // begins with a proper header but lacks many of its pages. The database is built under
         // another name and closed before its bytes are read.
         const std::string scratch = path + ".whole";
         MakeDatabase(scratch,
                      "CREATE TABLE filler (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                      "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO filler "
                      "SELECT randomblob(200) FROM n;");
         const std::string whole = ReadBytes(scratch);
         fs::remove(scratch);
         WriteBytes(path, whole.substr(0, whole.size() / 2));
     },
     nullptr},
};

TEST(PrefStoreSqlite, UnreadableFileIsMovedAsideIntactAndReplaced) {
    for (const UnreadableCase& bad : kUnreadable) {
        SCOPED_TRACE(bad.name);
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        bad.make(path);
        sw::test::ExpectErrors expected({"cannot read the preference store"});
        // Must be read before the store opens, since opening puts a new database at this path.
        const std::string original = ReadBytes(path);
        const std::string sidecar = bad.sidecar ? ReadBytes(path + bad.sidecar) : "";
        LogCapture log;
        {
            SqlitePrefStore store(path);
            EXPECT_TRUE(store.List().empty());
            store.SetInt("coins", 5);
        }
        const std::vector<std::string> moved = MovedAsideFiles(dir);
        ASSERT_EQ(moved.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
        EXPECT_TRUE(ReadBytes(moved[0]) == original) << moved[0] << " differs from the original";
        if (bad.sidecar) {
            // SQLite finds a journal by the database's name, so one left behind would be taken for
            // the new file's own.
            EXPECT_FALSE(fs::exists(path + bad.sidecar));
            EXPECT_TRUE(ReadBytes(moved[0] + bad.sidecar) == sidecar) << "sidecar differs";
        }
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        // The moved file's name begins with the same path. The colon makes sure that the original
        // path is named in its own right.
        EXPECT_NE(errors[0].find(path + ":"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(moved[0]), std::string::npos) << errors[0];
        EXPECT_EQ(SqlitePrefStore(path).GetInt("coins"), 5);
        // Opening the replacement again must find it readable and move nothing.
        EXPECT_EQ(MovedAsideFiles(dir).size(), 1u);
    }
}

TEST(PrefStoreSqlite, RepeatedMoveAsideKeepsEveryEarlierFile) {
    sw::test::ExpectErrors expected({"cannot read the preference store"});
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    LogCapture log;
    // Listed in sorted order on purpose, because the contents read back are sorted before the
    // comparison.
    const std::vector<std::string> contents = {std::string(3000, 'a'), std::string(3000, 'b'),
                                               std::string(3000, 'c')};
    for (const std::string& bytes : contents) {
        // Overwrites the database that the previous round's store put in place, so each opening
        // meets a bad file at the same path. The three moves follow quickly on each other and
        // still need three different names.
        WriteBytes(path, bytes);
        SqlitePrefStore store(path);
    }
    std::vector<std::string> kept;
    for (const std::string& file : MovedAsideFiles(dir)) kept.push_back(ReadBytes(file));
    std::sort(kept.begin(), kept.end());
    EXPECT_TRUE(kept == contents) << kept.size() << " files kept";
}

TEST(PrefStoreSqlite, FileLockedByAnotherConnectionIsNotMovedAside) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    { SqlitePrefStore(path).SetInt("coins", 5); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Switching to a rollback journal and taking an exclusive write lock locks out every
    // other connection until the transaction ends.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    LogCapture log;
    // A lock is a passing state and says nothing about the file's contents, so opening fails with
    // an exception instead of starting afresh. The timeout of 0 makes it fail at once rather than
    // wait for the lock.
    EXPECT_THROW(SqlitePrefStore(path, {.busyTimeoutMs = 0}), std::runtime_error);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(MovedAsideFiles(dir).empty());
    // Once the lock is gone, the same file opens with its value.
    EXPECT_EQ(SqlitePrefStore(path).GetInt("coins"), 5);
}

// The WAL left at close is read back whole at the next open, so it may not grow without
// bound across sessions: past its size the close folds it into the file.
TEST(PrefStoreSqlite, AClosedStoreKeepsASmallWalAndFoldsBackALargeOne) {
    struct Case {
        const char* name;
        int sets;
        bool folded;
    };
    // The values alone come to 9,000 bytes for 3 sets and 360,000 for 120, which puts the two
    // cases on either side of kWalKeptAtClose.
    for (const Case& c : {Case{"a short session", 3, false}, Case{"a long history", 120, true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        // Each set is its own commit of a page or two to the WAL.
        const std::string filler(3000, 'x');
        {
            // Default settings, so the test relies on WAL being the default journal mode.
            SqlitePrefStore store(path);
            for (int i = 0; i < c.sets; ++i)
                ASSERT_TRUE(store.SetString("Key" + std::to_string(i), filler));
        }
        std::error_code error;
        // The overload with an error code reports a missing file without throwing, so the
        // assertion can explain it.
        const auto wal = fs::file_size(path + "-wal", error);
        ASSERT_FALSE(error) << "the close left no WAL file";
        if (c.folded) {
            // Folding cuts the WAL to nothing but leaves the file, which is why its existence is
            // required in both cases.
            EXPECT_EQ(wal, 0u);
        } else {
            EXPECT_GT(wal, 0u);
            EXPECT_LE(wal, kWalKeptAtClose);
        }
        // What the folded WAL held is in the file itself now, and a kept one is read back.
        SqlitePrefStore reopened(path);
        for (int i = 0; i < c.sets; ++i)
            EXPECT_EQ(reopened.GetString("Key" + std::to_string(i)), filler) << i;
    }
}

// The default file system, made to lack the shared memory WAL needs, as some network and
// container file systems do: SQLite falls back to a rollback journal for such a store.
class NoSharedMemoryFileSystem {
  public:
    // Registers a copy of the default VFS as the new default, so stores opened by plain path use
    // it unknowingly. Only the name, the application data and xOpen differ; other calls go
    // straight to the real functions.
    NoSharedMemoryFileSystem() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "no-shared-memory";
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Connections opened through this VFS must be closed by now, since they use vfs_ and methods_
    // inside this object.
    ~NoSharedMemoryFileSystem() { sqlite3_vfs_unregister(&vfs_); }
    // SQLite holds the address of vfs_, and pAppData points back to this object, so it has to stay
    // where it is.
    NoSharedMemoryFileSystem(const NoSharedMemoryFileSystem&) = delete;
    NoSharedMemoryFileSystem& operator=(const NoSharedMemoryFileSystem&) = delete;

  private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<NoSharedMemoryFileSystem*>(vfs->pAppData);
        // Passes real_ and not the copy, so the real open finds its own application data instead
        // of this object.
        const int code = self->real_->xOpen(self->real_, name, file, flags, outFlags);
        // A file that failed to open may have no method table to copy.
        if (code == SQLITE_OK && file->pMethods) {
            // Version 1 of the file methods has no shared memory at all.
            self->methods_ = *file->pMethods;
            self->methods_.iVersion = 1;
            file->pMethods = &self->methods_;
        }
        return code;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    // Opened files point at this table instead of their own, so it has to outlive them.
    sqlite3_io_methods methods_{};
};

TEST(PrefStoreSqlite, AStoreThatCannotUseWalClosesWithoutFlushingAWalItNeverHad) {
    // Declared before any store so that it is destroyed after them.
    NoSharedMemoryFileSystem noSharedMemory;
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // The first round creates the store and the second opens an existing one; they store 40 and
    // 41, so a value left from the first round cannot pass for the second.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "a new store" : "the same store reopened");
        LogCapture log;
        {
            SqlitePrefStore store(path);
            ASSERT_TRUE(store.SetInt("coins", 40 + round));
        }
        EXPECT_EQ(log.Errors(), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(path + "-wal"));
        EXPECT_EQ(SqlitePrefStore(path).GetInt("coins"), 40 + round);
    }
}

// A fault of the machine, not of the file: the WAL beside a good store cannot be opened
// (as on a read-only folder or mount, which root's tests cannot make with permissions).
TEST(PrefStoreSqlite, AStoreTheMachineWillNotLetUsWriteIsReadAsItStandsAndNeverMoved) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        SqlitePrefStore store(path);
        store.SetInt("TotalCoins", 1234);
        store.SetString("Vehcicle", "kept");
    }
    // The store leaves its WAL at close; another program's last connection folds it back
    // into the file, which then holds every value by itself.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Opening alone does not touch the file in SQLite. This query makes the connection really use
    // the WAL, so that closing it as the last one folds the WAL in and deletes it.
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    ASSERT_FALSE(fs::exists(path + "-wal"));
    // A folder under the WAL's name cannot be opened as a file, not even by root.
    fs::create_directory(path + "-wal");
    LogCapture log;
    {
        SqlitePrefStore store(path);
        EXPECT_TRUE(store.ReadOnly());
        EXPECT_EQ(store.GetInt("TotalCoins"), 1234);
        int heard = 0;
        store.AddSetListener([&heard](const std::string&, const PrefValue&) { ++heard; });
        sw::test::ExpectErrors expected(
            {"cannot store preference \"TotalCoins\"", "cannot delete all preferences"});
        // Refused writes come back as false and are logged, but do not throw, so a program can run
        // on with the values it can read.
        EXPECT_FALSE(store.SetInt("TotalCoins", 1));
        EXPECT_FALSE(store.DeleteAll());
        EXPECT_EQ(heard, 0) << "a listener heard of a value that was never stored";
        EXPECT_EQ(store.GetInt("TotalCoins"), 1234);
    }
    EXPECT_TRUE(MovedAsideFiles(dir).empty());
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];

    // Removes the obstacle, which shows that the read-only state belonged to that opening and not
    // to the file.
    fs::remove(path + "-wal");
    SqlitePrefStore mended(path);
    EXPECT_FALSE(mended.ReadOnly());
    EXPECT_EQ(mended.GetInt("TotalCoins"), 1234);
    EXPECT_TRUE(mended.SetInt("TotalCoins", 1300));
}

TEST(PrefStoreSqlite, AWriteRefusedWhileOpenIsReportedToTheCallerNotToListeners) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    SqlitePrefStore store(path, {.busyTimeoutMs = 0});
    ASSERT_TRUE(store.SetInt("coins", 5));
    std::vector<std::string> heard;
    // Added after the first set, so heard starts empty and the last check can demand exactly one
    // entry.
    store.AddSetListener(
        [&heard](const std::string& key, const PrefValue&) { heard.push_back(key); });
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock but still lets others read. The store's timeout of 0 makes its writes
    // fail at once.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        sw::test::ExpectErrors expected(
            {"cannot store preference \"coins\"", "cannot store preference \"fresh\""});
        EXPECT_FALSE(store.SetInt("coins", 6));
        // "fresh" is not stored yet, so false here means that the write failed, not that the key
        // was taken; the logged error tells the two apart.
        EXPECT_FALSE(store.SetIfAbsent("fresh", PrefValue{1}));
        EXPECT_EQ(expected.seen().size(), 2u);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_TRUE(store.SetInt("coins", 7));
    EXPECT_EQ(heard, std::vector<std::string>{"coins"});
}

TEST(PrefStoreSqlite, StoreThatCannotBeCreatedThrowsNamingThePath) {
    TempDir dir;
    // A plain file where a folder should be stops even root from creating the store.
    WriteBytes(dir.File("blocker"), "file");
    const std::string path = dir.File("blocker/prefs.db");
    try {
        SqlitePrefStore store(path);
        // Reached only if the constructor did not throw.
        FAIL() << "opened a store under a plain file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    // The failed opening must not have changed or replaced the file in its way.
    EXPECT_EQ(ReadBytes(dir.File("blocker")), "file");
}

// --- Text form --------------------------------------------------------------------------

TEST(PrefStoreFormat, ValuesPrintInTheirShortestExactForm) {
    // 0.1f is not exactly one tenth, yet "0.1" is enough to read the same float back. 3.0f prints
    // without a decimal point, so the text alone does not tell a float from an integer. Strings
    // pass through without quoting or escaping.
    const std::pair<PrefValue, const char*> cases[] = {
        {PrefValue{std::int32_t{-7}}, "-7"},
        {PrefValue{std::numeric_limits<std::int32_t>::min()}, "-2147483648"},
        {PrefValue{0.5f}, "0.5"},
        {PrefValue{3.0f}, "3"},
        {PrefValue{0.1f}, "0.1"},
        {PrefValue{-0.0f}, "-0"},
        {PrefValue{16777216.0f}, "16777216"},
        {PrefValue{std::string("as it is; \"quoted\"")}, "as it is; \"quoted\""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatPrefValue(value), text);

    // Every float, however awkward, reads back to itself.
    for (const float f : {1.0f / 3.0f, 0.1f + 0.2f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(), -std::numeric_limits<float>::max(),
                          std::nextafter(1.0f, 2.0f), 123456.789f}) {
        const std::string text = FormatPrefValue(PrefValue{f});
        // strtof rounds straight to float, and comparing bits allows no tolerance. The float after
        // 1 is about 1.00000012: six significant digits would print it as 1 and read back a
        // different value.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)),
                  std::bit_cast<std::uint32_t>(f))
            << text;
    }
}

}  // namespace
}  // namespace sw
