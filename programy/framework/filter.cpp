/*
 * Reads filter rows from TOML text into FilterRow values. parseFilter checks the outer shape, a
 * list of tables under the one key `filtr`, and rowOf turns each table into a row with the help of
 * the small readers above it. Whatever does not fit ends in reject, so a caller gets either the
 * complete list or an exception.
 */
#include "programy/framework/filter.h"

#include "platform/files.h"
#include "platform/shipped.h"

#include <toml++/toml.h>

namespace zepo {
namespace {

[[noreturn]] void reject(const std::string& what)
{
    throw std::logic_error("Faulty filter definition: " + what);
}

QString textOf(const toml::node& node)
{
    if (!node.is_string())
        reject("a text is expected on line " + std::to_string(node.source().begin.line));
    return QString::fromStdString(node.as_string()->get());
}

// A single text counts as a list of one, so a key may hold "a" or ["a", "b"].
QStringList textsOf(const toml::node& node)
{
    if (!node.is_array())
        return {textOf(node)};
    QStringList texts;
    for (const toml::node& item : *node.as_array())
        texts << textOf(item);
    return texts;
}

std::vector<FilterRow::Option> choicesOf(const toml::node& node)
{
    if (!node.is_array())
        reject("volby is not a list");
    std::vector<FilterRow::Option> choices;
    for (const toml::node& item : *node.as_array()) {
        const QStringList pair = textsOf(item);
        // value() gives an empty string for a missing part, so an option may consist of its text
        // alone. composeCondition takes an empty condition as one that holds for every record.
        choices.push_back({pair.value(0), pair.value(1)});
    }
    return choices;
}

FilterRow rowOf(const toml::table& table)
{
    using Kind = FilterRow::Kind;
    // The key that names the kind also holds the SQL: text = "a" sets Kind::Text and the
    // expressions to "a". A row without such a key or `volby` stays Kind::None.
    static const std::map<std::string_view, Kind> kinds{
        {"text", Kind::Text}, {"cislo", Kind::Whole}, {"castka", Kind::Amount}, {"datum", Kind::Date}};
    // These maps lead from a key to the member it fills, so a further plain text or flag needs
    // just an entry here and a member in FilterRow.
    static const std::map<std::string_view, QString FilterRow::*> texts{{"pole", &FilterRow::pole},
                                                                        {"zdroj", &FilterRow::zdroj},
                                                                        {"modul", &FilterRow::modul},
                                                                        {"iniciovat", &FilterRow::iniciovat},
                                                                        {"ucto", &FilterRow::ucto}};
    static const std::map<std::string_view, bool FilterRow::*> flags{{"having", &FilterRow::having},
                                                                     {"platce", &FilterRow::platce}};

    FilterRow row;
    for (const auto& [key, node] : table) {
        if (kinds.contains(key.str())) {
            row.kind = kinds.at(key.str());
            row.expressions = textsOf(node);
        } else if (key == "volby") {
            row.kind = Kind::Choice;
            row.choices = choicesOf(node);
        } else if (texts.contains(key.str())) {
            row.*texts.at(key.str()) = textOf(node);
        } else if (flags.contains(key.str())) {
            if (!node.is_boolean())
                reject(std::string(key.str()) + " is not true or false on line "
                       + std::to_string(node.source().begin.line));
            row.*flags.at(key.str()) = node.value_or(false);
        } else {
            // Refusing unknown keys keeps a misspelt one from being silently ignored.
            reject("unknown key " + std::string(key.str()));
        }
    }
    return row;
}

} // namespace

FilterRows parseFilter(const QString& toml)
{
    try {
        const toml::table file = toml::parse(toml.toStdString());
        for (const auto& [key, node] : file) {
            if (key != "filtr")
                reject("unknown key " + std::string(key.str()));
        }
        const toml::array* list = file["filtr"].as_array();
        // A file without the key gives a null list and is refused here. The check also guarantees
        // that as_table below does not return null.
        if (!list || !list->is_array_of_tables())
            reject("filtr is not a list of rows");
        FilterRows rows;
        for (const toml::node& node : *list)
            rows.push_back(rowOf(*node.as_table()));
        return rows;
    } catch (const toml::parse_error& error) {
        // Syntax errors become the same exception type as faulty content. What reject throws
        // inside the try block is not a parse_error and passes this handler untouched.
        reject(std::string(error.description()) + " on line " + std::to_string(error.source().begin.line));
    }
}

FilterRows shippedFilter(const QString& name)
{
    return parseFilter(QString::fromUtf8(readFile(shippedPath("databaze/filtr/" + name + ".toml"))));
}

} // namespace zepo
