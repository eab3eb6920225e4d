/*
 * Keeps key/value settings as JSON text in an SQLite table, one row per key. Construction tries
 * the file at the given path, then a fresh file if the first one was damaged and could be moved
 * aside, then a store in memory. Each attempt runs the same opening checks and must be closed
 * before the next, since they share one connection handle. Reads turn a missing, unreadable or
 * wrongly typed value into nothing, and writes insert or replace a row. If no store opens, the
 * handle stays null, so reads give null and writes return false.
 */
#include "engine/prefs/preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* s = nullptr;
    // A failed prepare leaves `s` null, which callers test through operator bool; the reason stays
    // on the connection for sqlite3_errmsg. Finalizing a null statement does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

bool exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    // The message is copied out before sqlite3_free releases SQLite's buffer.
    if (error) *error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

// Counts up until a name is unused: with ".corrupt-1" already there, the result ends in
// ".corrupt-2". A name whose existence cannot be checked counts as taken, and the fixed last name
// keeps the loop from running forever.
std::string firstFreeAside(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec) return candidate;
        if (n > 100000) return path + ".corrupt-x";
    }
}

// Empty when `prefs` is the table this code writes (key as its primary key, value, nothing
// else), else what differs: a store of another shape would fail every read or every save.
std::string wrongShape(sqlite3* db) {
    Statement kind(db, "SELECT type FROM sqlite_master WHERE name = 'prefs';");
    if (!kind || sqlite3_step(kind.s) != SQLITE_ROW) return {};  // an error the probe reports
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(kind.s, 0));
    if (type != "table") return "prefs is a " + type + ", not a table";
    Statement columns(db, "SELECT name, pk FROM pragma_table_info('prefs');");
    if (!columns) return {};
    std::vector<std::string> others;
    bool key = false, value = false, keyIsPrimary = false, otherPrimary = false;
    while (sqlite3_step(columns.s) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(columns.s, 0));
        // pk is 0 for a column outside the primary key, else its 1-based place in it. PRIMARY KEY
        // (key, value) gives 1 and 2, so otherPrimary becomes true and the table is refused: the
        // upsert in set() needs key to be unique by itself.
        const bool primary = sqlite3_column_int(columns.s, 1) != 0;
        if (name == "key") {
            key = true;
            keyIsPrimary = primary;
            continue;
        }
        if (name == "value") value = true;
        else others.push_back(name);
        otherPrimary = otherPrimary || primary;
    }
    if (!key || !value) return "the prefs table has no key or no value column";
    if (!others.empty()) return "the prefs table has other columns (" + others.front() + ")";
    if (!keyIsPrimary || otherPrimary) return "the prefs table does not have key alone as its primary key";
    return {};
}

} // namespace

Preferences::Preferences(std::string path, Console& console, ActLog* log)
    : path_(std::move(path)), console_(console), log_(log) {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    // A failure here is not reported on its own; opening the file below then fails and gives the
    // reason.
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string error;
    bool damaged = false;
    if (openAt(path_, &error, &damaged)) {
        persistent_ = true;
        return;
    }
    // SQLite usually hands back a connection even when opening fails. It has to be released before
    // the file is renamed and before openAt overwrites db_.
    close();
    // A store that is locked or out of reach is still the child's: only a broken one is moved aside.
    if (damaged && fs::is_regular_file(path_, ec)) {
        std::string aside = firstFreeAside(path_);
        fs::rename(path_, aside, ec);
        if (!ec) {
            // A journal left beside a broken store belongs to it, not to the fresh one.
            std::error_code jec;
            // SQLite finds a journal by the database's name plus "-journal", so renaming both the
            // same way keeps the pair together.
            if (fs::exists(path_ + "-journal", jec)) fs::rename(path_ + "-journal", aside + "-journal", jec);
            console_.print("Preferences: the store " + path_ + " cannot be read (" + error + "); moved it to " +
                           aside + " and starting with an empty store");
            std::string again;
            // No `damaged` is passed this time: a second failure is not moved aside but falls
            // through to the store in memory.
            if (openAt(path_, &again)) {
                persistent_ = true;
                return;
            }
            error = again;
            close();
        } else {
            console_.print("Preferences: the store " + path_ + " cannot be read (" + error +
                           ") and cannot be moved aside (" + ec.message() + ")");
        }
    }
    console_.print("Preferences: cannot open a store at " + path_ + " (" + error +
                   "); settings are kept for this run only");
    std::string memError;
    // persistent_ stays false on this path, while get and set work on the memory store as they do
    // on a file.
    if (!openAt(":memory:", &memError)) {
        close();
        console_.print("Preferences: no store at all (" + memError + ")");
    }
}

Preferences::~Preferences() { close(); }

void Preferences::close() {
    if (db_) sqlite3_close(db_);
    // Nulling the handle makes a repeated close harmless and is what get and set test for.
    db_ = nullptr;
}

// On failure db_ may still hold an open connection, which the caller must close. The statements
// prepared here are finalized on return, so none is left to keep that close from succeeding.
bool Preferences::openAt(const std::string& file, std::string* error, bool* damaged) {
    auto brokenFile = [&] {
        // The low byte is the primary result code: an extended code such as 267
        // (SQLITE_CORRUPT_VTAB) reduces to 11, SQLITE_CORRUPT. Busy, permission and I/O errors
        // leave `damaged` false, so the file stays where it is.
        const int code = sqlite3_errcode(db_) & 0xff;
        if (damaged) *damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    };
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        if (db_) brokenFile();
        return false;
    }
    // Set before the first statement so that a lock held by another connection is waited on for up
    // to two seconds before it counts as a failure.
    sqlite3_busy_timeout(db_, 2000);
    // DELETE journal with FULL sync: a write that returned is on disk, whatever kills us later.
    if (!exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", error) ||
        !exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);",
              error)) {
        brokenFile();
        return false;
    }
    Statement check(db_, "PRAGMA quick_check;");
    if (!check) {
        *error = sqlite3_errmsg(db_);
        brokenFile();
        return false;
    }
    // quick_check yields the single row "ok" for a sound file, otherwise rows describing problems;
    // the first of them becomes the error text.
    int rc = sqlite3_step(check.s);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check.s, 0) : nullptr;
    if (!verdict) {
        *error = sqlite3_errmsg(db_);
        brokenFile();
        return false;
    }
    if (std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
        *error = reinterpret_cast<const char*>(verdict);
        if (damaged) *damaged = true;
        return false;
    }
    // CREATE TABLE IF NOT EXISTS leaves an existing prefs as it is, whatever its columns, so the
    // shape has to be checked separately.
    if (std::string why = wrongShape(db_); !why.empty()) {
        *error = why;
        if (damaged) *damaged = true;
        return false;
    }
    Statement probe(db_, "SELECT key, value FROM prefs LIMIT 1;");
    // An empty table gives SQLITE_DONE, which is as good as a row. SQLITE_ERROR stands in when the
    // prepare failed, so a null statement is not stepped.
    int probed = probe ? sqlite3_step(probe.s) : SQLITE_ERROR;
    if (probed != SQLITE_ROW && probed != SQLITE_DONE) {
        *error = sqlite3_errmsg(db_);
        brokenFile();
        return false;
    }
    return true;
}

nlohmann::json Preferences::get(std::string_view key) const {
    if (!db_) return nullptr;
    Statement st(db_, "SELECT value FROM prefs WHERE key = ?1;");
    if (!st) return nullptr;
    // A string_view need not end in a zero byte, so the length is passed explicitly;
    // SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st.s);
    // No row means the key was never saved, which is normal and prints nothing.
    if (rc == SQLITE_DONE) return nullptr;
    if (rc != SQLITE_ROW) {
        console_.print("Preferences: cannot read \"" + std::string(key) + "\" (" + sqlite3_errmsg(db_) + ")");
        return nullptr;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    // Asked for after sqlite3_column_text, so the byte count matches the UTF-8 text just fetched.
    int len = sqlite3_column_bytes(st.s, 0);
    // The final false turns parse exceptions off: bad or empty text comes back as a discarded
    // value, handled below.
    nlohmann::json value = nlohmann::json::parse(text ? std::string_view(text, len) : std::string_view(), nullptr,
                                                 false);
    if (value.is_discarded()) {
        console_.print("Preferences: the stored value of \"" + std::string(key) + "\" is not readable; ignoring it");
        return nullptr;
    }
    return value;
}

std::optional<std::string> Preferences::getString(std::string_view key) const {
    nlohmann::json v = get(key);
    // Nothing is converted: a stored number gives nullopt here, as does the null that get returns
    // for a missing key.
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

std::optional<double> Preferences::getNumber(std::string_view key) const {
    nlohmann::json v = get(key);
    if (v.is_number()) return v.get<double>();
    return std::nullopt;
}

bool Preferences::setNumber(std::string_view key, double value) {
    // Whole numbers stay whole in the stored text ("3", not "3.0").
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        return set(key, nlohmann::json(static_cast<long long>(value)));
    return set(key, nlohmann::json(value));
}

bool Preferences::set(std::string_view key, const nlohmann::json& value) {
    // Invalid UTF-8 is replaced instead of making dump throw.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Logged before the database is touched, so the entry appears even when the save then fails.
    // Strings are logged raw, without JSON quotes.
    if (log_) log_->act("pref", std::string(key) + " " + (value.is_string() ? value.get<std::string>() : text));
    if (!db_) return false;
    // Saving an existing key replaces its value in the same row, so a key has at most one row.
    Statement st(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value;");
    if (!st) {
        console_.print("Preferences: cannot save \"" + std::string(key) + "\" (" + sqlite3_errmsg(db_) + ")");
        return false;
    }
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.s, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    // Outside an explicit transaction the statement commits by itself, so SQLITE_DONE means the
    // commit has succeeded too.
    if (sqlite3_step(st.s) != SQLITE_DONE) {
        console_.print("Preferences: cannot save \"" + std::string(key) + "\" (" + sqlite3_errmsg(db_) + ")");
        return false;
    }
    return true;
}

} // namespace engine
