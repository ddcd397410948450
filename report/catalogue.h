#pragma once

#include <QStringList>

#include <map>
#include <vector>

namespace zepo {

class Context;

/// One printout of the catalogue `tisky`. Each layout file holds its own entries; see docs/printouts.md.
struct Printout {
    enum class Rows { All, Current, Marked };
    /// The question that comes before the output.
    enum OdDo { NoQuestion = 0, Period = 1, UnpaidToDate = 3 };

    /// Unique; the catalogue is in its order.
    QString key;
    /// The caption of the folder it stands in; empty at the top level.
    QString parent;
    QString text;
    /// The upper-case print keys that offer it.
    QStringList formular;
    /// The registered form that supplies its sample data.
    QString form;
    /// A query that stands in for the form's list when a freshly opened form has none.
    QString sample;
    /// "JÚ", "PÚ" or empty for both.
    QString ucto;
    /// The layout file for a firm that is not a VAT payer, and for one that is; empty for none.
    QString neplatce;
    QString platce;
    int od_do = NoQuestion;
    QString modul;
    bool datum = false;
    int language = 0;
    /// Which of the caller's rows the table `list` holds.
    Rows rows = Rows::All;
    std::map<QString, QString> variables;

    [[nodiscard]] const QString& layoutFor(const Context& context) const;
    [[nodiscard]] bool suitsBooks(const Context& context) const;
};

class Catalogue {
public:
    /// The shipped catalogue, in databaze/tisky.
    Catalogue();
    explicit Catalogue(const QString& folder);

    [[nodiscard]] const std::vector<Printout>& printouts() const { return m_printouts; }
    /// What the dialog lists for a form. Inside a folder only printouts with a layout for the firm count.
    [[nodiscard]] std::vector<Printout> offeredFor(const QString& formName, const Context& context) const;
    /// Why files could not be read, by their path. The other files serve all the same.
    [[nodiscard]] const std::map<QString, QString>& problems() const { return m_problems; }

private:
    std::vector<Printout> m_printouts;
    std::map<QString, QString> m_problems;
};

/// The files "_*.toml" whose styles and blocks a layout may use: those beside it, then the house's.
QStringList librariesOf(const QString& layoutPath);

} // namespace zepo
