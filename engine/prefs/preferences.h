#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace engine {

class ActLog;
class Console;

// The preference store: key -> string, number or whole table, kept as JSON text in SQLite.
// Every set is its own durable transaction; a key never saved reads as nothing.
class Preferences {
public:
    // Opens (or creates) the store at `path`. A file that is not a readable store is moved aside
    // to "<path>.corrupt-<n>" and the game goes on with an empty one.
    Preferences(std::string path, Console& console, ActLog* log = nullptr);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // json null when the key was never saved (or its row cannot be read).
    nlohmann::json get(std::string_view key) const;
    std::optional<std::string> getString(std::string_view key) const;
    std::optional<double> getNumber(std::string_view key) const;

    // Each returns false (with a console message) when the write did not reach the disk.
    bool set(std::string_view key, const nlohmann::json& value);
    bool setString(std::string_view key, std::string_view value) { return set(key, nlohmann::json(std::string(value))); }
    bool setNumber(std::string_view key, double value);

    const std::string& path() const { return path_; }
    // False when even a fresh store could not be made on disk; values then live for this run only.
    bool persistent() const { return persistent_; }

private:
    // `damaged` tells a file that is no readable store from one that is only busy or out of reach.
    bool openAt(const std::string& file, std::string* error, bool* damaged = nullptr);
    void close();

    std::string path_;
    Console& console_;
    ActLog* log_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

} // namespace engine
