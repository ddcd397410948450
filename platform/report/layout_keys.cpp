/*
 * Reads TOML files and gives out checked values, reporting a wrong one as a `LayoutError` that
 * starts with its file and line. The free functions check a single node, while `Keys` searches its
 * tables in order and checks the first match. Nodes, tables and arrays are handed out as pointers
 * or references into the parsed document, so the table from `readToml` must outlive them and every
 * `Keys` built on it.
 */
#include "platform/report/layout_keys.h"

#include "platform/report/layout_error.h"

#include <QFile>
#include <QFileInfo>

namespace zepo::report {

namespace {

QString placeOf(const toml::source_region& source)
{
    const QString file = source.path ? QString::fromStdString(*source.path) : QString();
    return file + ':' + QString::number(source.begin.line);
}

} // namespace

toml::table readToml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(path + ": " + file.errorString());
    try {
        // Only the file's name is given to the parser, so later messages name the file without its
        // folder.
        return toml::parse(file.readAll().toStdString(), QFileInfo(path).fileName().toStdString());
    } catch (const toml::parse_error& error) {
        throw LayoutError(placeOf(error.source()) + ": " + error.what());
    }
}

QString placeOf(const toml::node& node)
{
    return placeOf(node.source());
}

void refuse(const toml::node& node, const QString& why)
{
    throw LayoutError(placeOf(node) + ": " + why);
}

void checkKeys(const toml::table& table, const QString& known)
{
    const QStringList names = known.split(' ');
    for (const auto& [key, value] : table) {
        // Names are compared whole and only on this level; the keys of nested tables need a call
        // of their own.
        if (const QString name = key.data(); !names.contains(name))
            refuse(value, "neznámý klíč " + name);
    }
}

QString asText(const toml::node& node)
{
    if (!node.is_string())
        refuse(node, "očekává se text");
    return QString::fromStdString(node.as_string()->get());
}

QStringList asTexts(const toml::node& node)
{
    // A lone text becomes a list of one, so "a" and ["a"] read the same.
    if (!node.is_array())
        return {asText(node)};
    QStringList texts;
    for (const toml::node& element : *node.as_array())
        texts << asText(element);
    return texts;
}

const toml::table& asTable(const toml::node& node)
{
    if (!node.is_table())
        refuse(node, "očekává se { … }");
    return *node.as_table();
}

const toml::array& asArray(const toml::node& node)
{
    if (!node.is_array())
        refuse(node, "očekává se [ … ]");
    return *node.as_array();
}

const toml::node* Keys::find(std::string_view key) const
{
    const std::vector<const toml::node*> found = all(key);
    return found.empty() ? nullptr : found.front();
}

std::vector<const toml::node*> Keys::all(std::string_view key) const
{
    std::vector<const toml::node*> found;
    for (const toml::table* table : m_tables) {
        if (const toml::node* node = table->get(key))
            found.push_back(node);
    }
    // The order is that of the tables, the object's own first; a key that none of them has gives
    // an empty list.
    return found;
}

std::optional<QString> Keys::text(std::string_view key) const
{
    // A missing key is no error and gives no value, whereas a value of the wrong type is refused.
    const toml::node* node = find(key);
    return node ? std::optional(asText(*node)) : std::nullopt;
}

std::optional<double> Keys::number(std::string_view key) const
{
    const toml::node* node = find(key);
    if (node && !node->is_number())
        refuse(*node, "očekává se číslo");
    // Whole numbers pass the check as well, so 12 is read as 12.0.
    return node ? node->value<double>() : std::nullopt;
}

std::optional<bool> Keys::flag(std::string_view key) const
{
    const toml::node* node = find(key);
    // The check comes first because `value<bool>()` would also convert a whole number, and 1 would
    // pass for true.
    if (node && !node->is_boolean())
        refuse(*node, "očekává se true nebo false");
    return node ? node->value<bool>() : std::nullopt;
}

} // namespace zepo::report
