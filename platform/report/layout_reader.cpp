/*
 * Turns a TOML layout and its libraries into one `Layout` value. The tables of all files are lined
 * up in a single `Keys`, the layout first, and paper, margins, look and formats are looked up
 * there, so a library can supply what the layout leaves out. The body is the exception, as its
 * bands or `body` must stand in the layout itself. One `NodeReader` over the same keys reads the
 * header, body and footer.
 */
#include "platform/report/layout_reader.h"

#include "platform/report/look_reader.h"
#include "platform/report/node_reader.h"

#include <list>

namespace zepo::report {

namespace {

QSizeF readPaper(const Keys& keys)
{
    if (const toml::node* page = keys.find("page"); page && page->is_array()) {
        // `readMargins` puts the first number at the top and the second at the right, and has
        // already converted them to points: [100, 150] is 100 mm wide and 150 mm high.
        const QMarginsF sides = readMargins(*page);
        return {sides.top(), sides.right()};
    }
    const QSizeF a4(210, 297);
    const QSizeF a5(148, 210);
    const auto paper = keys.choice<QSizeF>(
        "page",
        {{"A4", a4}, {"A4 landscape", a4.transposed()}, {"A5", a5}, {"A5 landscape", a5.transposed()}});
    return paper.value_or(a4) * millimetre;
}

Format readFormat(const toml::table& entry)
{
    checkKeys(entry, "type picture decimals");
    const Keys keys(entry);
    const auto type = keys.choice<FieldType>("type", {{"decimal", FieldType::Decimal},
                                                      {"whole", FieldType::Integer},
                                                      {"text", FieldType::Text},
                                                      {"date", FieldType::Date},
                                                      {"logical", FieldType::Logical}});
    const std::optional<double> decimals = keys.number("decimals");
    return {type.value_or(FieldType::Text), keys.text("picture").value_or(""),
            decimals ? std::optional(int(*decimals)) : std::nullopt};
}

/// An entry is a format, or the name of another.
std::map<QString, Format> readFormats(const Keys& files)
{
    // The sections of all files are gathered first, so that a name can refer to a format of any
    // file, even a later one. Only one step is followed, so the target must itself be a table.
    Keys entries;
    for (const toml::node* section : files.all("formats"))
        entries.append(asTable(*section));

    std::map<QString, Format> formats;
    for (const toml::node* section : files.all("formats")) {
        for (const auto& [name, value] : asTable(*section)) {
            const toml::node* entry = value.is_string() ? entries.find(asText(value).toStdString()) : &value;
            if (!entry)
                refuse(value, "neznámý formát " + asText(value));
            // `emplace` keeps the first entry of a name, which lets the layout's format win over a
            // library's.
            formats.emplace(name.data(), readFormat(asTable(*entry)));
        }
    }
    return formats;
}

Node readBody(const toml::table& file, NodeReader& reader)
{
    if (const toml::node* body = file.get("body"))
        return reader.read(*body);
    if (!file.contains("columns") && !file.contains("each") && !file.contains("document"))
        refuse(file, "chybí columns, each, document nebo body");

    Node body = reader.readBands(file);
    // The content is shared and constant, so a copy takes the fallback block.
    Repeat bands = *std::get<std::shared_ptr<const Repeat>>(body.content);
    if (!bands.empty)
        bands.empty = reader.readBlock("empty");
    body.content = std::make_shared<const Repeat>(std::move(bands));
    return body;
}

} // namespace

Layout readLayout(const QString& path, const QStringList& libraries)
{
    // Copying a table would lose the line numbers, and `Keys` points into the tables.
    std::list<toml::table> tables;
    Keys files;
    for (const QString& file : QStringList(path) + libraries)
        files.append(tables.emplace_back(readToml(file)));

    const toml::table& file = tables.front();
    checkKeys(
        file,
        QString(repeatKeys)
            + " tisky page margin font size title subtitle pageheader pagefooter body styles formats blocks");

    NodeReader reader(files);
    // A report of documents without its own `pageheader` takes the `continuation` block, even if a
    // library defines a `pageheader`.
    const bool continues = file.contains("document") && !file.contains("pageheader");
    const toml::node* margin = files.find("margin");
    return {.paper = readPaper(files),
            .margins = margin ? readMargins(*margin) : QMarginsF(),
            .look = readLook(files),
            .pageHeader = reader.readBlock(continues ? "continuation" : "pageheader"),
            .body = readBody(file, reader),
            .pageFooter = reader.readBlock("pagefooter"),
            .formats = readFormats(files)};
}

} // namespace zepo::report
