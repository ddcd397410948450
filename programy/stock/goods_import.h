#pragma once

#include "core/context.h"
#include "platform/workbook.h"

#include <variant>

namespace zepo {

/// Which rows and columns of a sheet become goods cards, and how.
struct GoodsImport {
    enum Existing { Skip = 1, Overwrite = 2 };

    /// Why the import cannot go on, and the name of the control to mend it in.
    struct Objection {
        Message message;
        QString control;
    };

    int odradku = 2;
    int doradku = lastSheetRow;
    /// Column letters; a field without one is not read.
    QString cislo, nazev, prod_zaklad, dph_proc, prod_cena, jednotka, skupina, poznamka;
    /// The symbol and the code of the firm's currency, which the prices of a card are in.
    QString menafirmy = "Kč", menafirmykod = "CZK";
    /// Whether a currency that a sheet shows beside a price is the firm's, by its abbreviation, its code or
    /// the sign that sheets write for it.
    bool isFirmCurrency(const QString& sign) const;
    bool computeNet = false;
    bool computeGross = false;
    int existing = Skip;

    /// What became of the cards that the sheet names.
    struct Outcome {
        int added = 0;
        int overwritten = 0;
        int kept = 0;
    };

    /// Forgets what a firm that pays no VAT cannot import.
    void ignoreVat();
    std::optional<Objection> checkColumns() const;

    /// What the sheet gives.
    struct Reading {
        /// The rows that have a code and a name, as new cards.
        Records cards;
        /// The rows that the user sees and that make no card, for they lack a code or a name.
        int incomplete = 0;
        /// The first of them, and its cell that is empty.
        int firstIncomplete = 0;
        QString emptyCell;
        /// The prices and rates of the cards that the sheet gives with more decimal places than a card keeps,
        /// which are rounded to those, and the cell of the first of them.
        int rounded = 0;
        QString firstRounded;
    };

    /// Every row counts for its figures, and first for a VAT rate that the firm does not know; a text longer
    /// than its field, a code given twice, or a name that cannot be seen, is refused too.
    std::variant<Reading, Objection> read(Database& db, const Worksheet& sheet) const;
    /// Also adds the groups and units that are missing. Call it in a transaction.
    Outcome store(const Context& context, const Records& cards) const;

private:
    /// Every row counts, even one that makes no card.
    std::optional<Objection> checkRates(Database& db, const Worksheet& sheet) const;
    /// Counts in `reading` the figures that it rounds.
    std::optional<Record> cardOf(const Worksheet& sheet, int row, Reading& reading) const;
    /// 0 without a column. Throws `Objection` for a cell that holds no figure.
    SheetCell::Figure figureAt(const Worksheet& sheet, int row, QString GoodsImport::*column) const;
    /// Empty without a column. Throws `Objection` for a cell that holds no text or number.
    QString textAt(const Worksheet& sheet, int row, QString GoodsImport::*column) const;
    /// The figure of the cell is too large for a card, or its price with VAT would be.
    Objection tooLarge(QString GoodsImport::*column, int row, const SheetCell& cell, bool withVat) const;
    /// Whether a chosen column of the row shows anything.
    bool isSeen(const Worksheet& sheet, int row) const;
    /// Throws `Objection` for a code of a card, a unit or a group with a character that the user cannot see,
    /// and for a name with a control character or of nothing but such characters.
    void requireVisible(QString GoodsImport::*column, const QString& code, int row) const;
    void overwrite(Record& stored, const Record& imported) const;
};

} // namespace zepo
