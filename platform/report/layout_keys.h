#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <toml++/toml.h>
#include <vector>

namespace zepo::report {

/// Throws `LayoutError` for a file that is missing or not TOML.
toml::table readToml(const QString& path);

/// "file:line" of a value.
QString placeOf(const toml::node& node);
[[noreturn]] void refuse(const toml::node& node, const QString& why);
/// Refuses a table with a key outside the blank-separated list, which is most likely a slip.
void checkKeys(const toml::table& table, const QString& known);

// These refuse a value of another type.
QString asText(const toml::node& node);
/// One text or an array of them.
QStringList asTexts(const toml::node& node);
const toml::table& asTable(const toml::node& node);
const toml::array& asArray(const toml::node& node);

/// The keys of one object: its own table, and behind it the tables of its block and styles.
/// The first table that has a key gives its value.
class Keys {
public:
    Keys() = default;
    explicit Keys(const toml::table& table) : m_tables{&table} {}

    void append(const toml::table& table) { m_tables.push_back(&table); }
    void append(const Keys& more)
    {
        m_tables.insert(m_tables.end(), more.m_tables.begin(), more.m_tables.end());
    }

    [[nodiscard]] const toml::node* find(std::string_view key) const;
    /// The key's value in every table that has it.
    [[nodiscard]] std::vector<const toml::node*> all(std::string_view key) const;
    [[nodiscard]] std::optional<QString> text(std::string_view key) const;
    [[nodiscard]] std::optional<double> number(std::string_view key) const;
    [[nodiscard]] std::optional<bool> flag(std::string_view key) const;

    /// The value that the key's word stands for.
    template <typename T>
    [[nodiscard]] std::optional<T> choice(std::string_view key,
                                          std::initializer_list<std::pair<const char*, T>> words) const
    {
        const toml::node* node = find(key);
        if (!node)
            return std::nullopt;
        for (const auto& [word, value] : words) {
            if (asText(*node) == word)
                return value;
        }
        refuse(*node, "neznámá hodnota " + asText(*node));
    }

private:
    std::vector<const toml::table*> m_tables;
};

} // namespace zepo::report
