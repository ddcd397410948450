/*
 * Reads printout entries from TOML layout files and picks those that a form can offer. The
 * constructor walks a folder, turns each file into entries and sorts them by key; a file with a
 * layout error is noted in m_problems and left out whole. offeredFor() filters the result by form
 * name, type of books and VAT status. librariesOf() works independently of the catalogue and finds
 * the library files for one layout.
 */
#include "report/catalogue.h"

#include "core/context.h"
#include "platform/report/layout_error.h"
#include "platform/report/layout_keys.h"
#include "platform/shipped.h"
#include "platform/text.h"

#include <QDirIterator>

namespace zepo {

namespace {

using namespace report;

QString shippedFolder()
{
    return shippedPath("databaze/tisky");
}

// Applied both when entries are read and when a form asks, so case and outer spaces do not affect
// the match.
QString printKey(const QString& formName)
{
    return upper(formName.trimmed());
}

Printout readEntry(const toml::table& entry, const QString& path, const QString& place)
{
    using enum Printout::Rows;
    // A new entry key has to be added to this list as well as read below.
    checkKeys(
        entry,
        "text formular form sample parent key ucto platce neplatce od_do modul datum language rows with");
    const Keys keys(entry);
    const QStringList forms = keys.find("formular") ? asTexts(*keys.find("formular")) : QStringList();
    // The code below relies on both: text is dereferenced, and forms.first() is evaluated even
    // when `form` is given.
    if (!keys.find("text") || forms.isEmpty())
        refuse(entry, "chybí text nebo formular");

    // The number is padded to four digits so that text order follows number order: 7 becomes
    // "0007", a missing key "0050". The place after it tells entries with equal numbers apart.
    // Both layouts default to this file; setting platce or neplatce to false leaves that path
    // empty.
    Printout printout{
        .key = QString("%1 %2").arg(int(keys.number("key").value_or(50)), 4, 10, QChar('0')).arg(place),
        .parent = keys.text("parent").value_or(""),
        .text = keys.text("text")->trimmed(),
        .form = keys.text("form").value_or(forms.first()),
        .sample = keys.text("sample").value_or(""),
        .ucto = keys.choice<QString>("ucto", {{"JÚ", "JÚ"}, {"PÚ", "PÚ"}}).value_or(""),
        .neplatce = keys.flag("neplatce").value_or(true) ? path : QString(),
        .platce = keys.flag("platce").value_or(true) ? path : QString(),
        .od_do = int(keys.number("od_do").value_or(0)),
        .modul = keys.text("modul").value_or(""),
        .datum = keys.flag("datum").value_or(false),
        .language = int(keys.number("language").value_or(0)),
        .rows = keys.choice<Printout::Rows>("rows", {{"all", All}, {"current", Current}, {"marked", Marked}})
                    .value_or(All)};
    for (const QString& form : forms)
        printout.formular << printKey(form);
    if (const toml::node* variables = keys.find("with")) {
        for (const auto& [name, value] : asTable(*variables))
            printout.variables.emplace(name.data(), asText(value));
    }
    return printout;
}

std::vector<Printout> readEntries(const QString& path, const QString& name)
{
    const toml::table file = readToml(path);
    const toml::node* entries = file.get("tisky");
    if (!entries)
        refuse(file, "chybí tisky");
    if (entries->is_table())
        return {readEntry(asTable(*entries), path, name)};
    std::vector<Printout> printouts;
    // size() is read before the entry is added, so it is the entry's index from 0. Padding it to
    // two places sorts entry 10 after entry 9.
    for (const toml::node& entry : asArray(*entries))
        printouts.push_back(readEntry(asTable(entry), path, name + QString(" %1").arg(printouts.size(), 2)));
    return printouts;
}

} // namespace

const QString& Printout::layoutFor(const Context& context) const
{
    return context.isVatPayer() ? platce : neplatce;
}

bool Printout::suitsBooks(const Context& context) const
{
    return ucto.isEmpty() || ucto == context.oschook.typucetnictvi;
}

Catalogue::Catalogue() : Catalogue(shippedFolder()) {}

Catalogue::Catalogue(const QString& folder)
{
    QDirIterator files(folder, {"[!_]*.toml"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        try {
            // readEntries() finishes or throws before anything is moved, so one bad entry keeps
            // its whole file out.
            std::ranges::move(readEntries(path, QDir(folder).relativeFilePath(path)),
                              std::back_inserter(m_printouts));
        } catch (const LayoutError& error) {
            m_problems.emplace(path, error.text());
        }
    }
    std::ranges::sort(m_printouts, {}, &Printout::key);
}

std::vector<Printout> Catalogue::offeredFor(const QString& formName, const Context& context) const
{
    std::vector<Printout> offered;
    // An entry without a parent is listed even if it has no layout for this firm.
    std::ranges::copy_if(m_printouts, std::back_inserter(offered), [&](const Printout& printout) {
        return printout.formular.contains(printKey(formName)) && printout.suitsBooks(context)
               && (printout.parent.isEmpty() || !printout.layoutFor(context).isEmpty());
    });
    return offered;
}

QStringList librariesOf(const QString& layoutPath)
{
    QStringList libraries;
    for (const QDir& folder : {QFileInfo(layoutPath).dir(), QDir(shippedFolder())}) {
        for (const QFileInfo& file : folder.entryInfoList({"_*.toml"}, QDir::Files, QDir::Name))
            libraries << file.canonicalFilePath();
    }
    // If the layout lies in the shipped folder itself, both rounds find the same files. Canonical
    // paths make them equal, and the first occurrence stays.
    libraries.removeDuplicates();
    return libraries;
}

} // namespace zepo
