#pragma once

#include <QStringList>

namespace zepo {

/// The program settings, which the user changes in the settings form.
struct ProgramSettings {
    /// The colour theme, 1 to 4.
    int colortheme = 1;
    /// Windows and grids open as they were left.
    bool obnovprostredi = true;
    bool logevent = true;
    /// At exit every firm that was changed is backed up.
    bool rychlezalohy = true;
    /// The start-up looks for a newer version.
    bool testaktualizace = false;
    /// Days until a new issued invoice is due.
    int splatfakt = 14;
    /// After saving a new document the editor stays open for the next one…
    bool dalsinovy = false;
    /// …and also when it was a copy or came from a template.
    bool ikopii = false;
    /// Open-item accounting is on.
    bool jesaldovy = true;
    /// A posting rule fills the row's empty text with its name.
    bool vypkontace = true;
    /// Months ahead whose due dates are offered for payment; 0 is all.
    int nabzavazky = 0;
    /// The rounding of a total is carried into its VAT.
    bool zaokrouhlitnadph = false;
    /// Non-payers show the date of taxable supply too.
    bool tiskdzp = false;
    /// Pairing rewrites a payment's text even when it has one.
    bool prepparovani = false;
    /// A printed text that is too wide gets a smaller font.
    bool printfont = true;
};

/// The working state that every screen reads: the settings, the user and the open firm.
struct ScreenHook : ProgramSettings {
    /// The login id; empty when no users are defined.
    QString iduser;
    /// "JÚ" for tax records, "PÚ" for double-entry books.
    QString typucetnictvi;
    /// The firm's name and IČO in one line.
    QString uctfirma;
    /// 1 non-payer, 2 monthly payer, 3 quarterly payer.
    int platcedph = 0;
    /// The symbol and the code of the firm's currency.
    QString menafirmy = "Kč";
    QString menafirmykod = "CZK";
    /// The picture of account numbers.
    QString countkonto = "999 99";
    /// What stands before an agenda's caption in the window title.
    QString hlavickaprogramu = "ZEPO - ";
    /// The footer of printouts.
    QString tisk_system = "Zpracováno systémem ZEPO9";
    /// The folders of the firms whose data were changed in this run.
    QStringList otevrenefirmy;
    /// A downloaded installer that is started when the program ends.
    QString instaluj;
};

} // namespace zepo
