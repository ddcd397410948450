#pragma once

#include "programy/framework/grid.h"
#include "report/print_settings.h"
#include "tests/support/books.h"
#include "tests/support/file_dialog.h"
#include "tests/support/installation_test.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zepo::year {

/// A year of a firm's books kept through the real program from its first start: the new-firm wizard,
/// the agendas, the closings, a reorganisation and a backup that is restored.
class YearOfBooks : public InstallationTest {
protected:
    /// The first start on an empty data folder, through the wizard to the open firm.
    void createFirm(const QString& kind, const QString& name, const QString& address, const QString& vat)
    {
        User& user = start();
        user.click(kind);
        user.click("Další");
        user.type(name + "\n\n" + address + '\n');
        user.fill("ico", "27082440");
        user.click("Další");
        user.click(vat);
        user.click("Další");
        user.fill("pen_ustav", "Česká spořitelna");
        user.fill("cislo_uctu", "1234567");
        user.fill("kod_banky", "0800");
        user.click("Další");
        user.click("Dokončit");
        ASSERT_EQ(user.formName(), "firma");
        user.press("Enter");
        ASSERT_EQ(user.formName(), "");
        ASSERT_EQ(openFirmName(), name);
    }

    User& user() { return program->user; }
    Database& db() { return context().db(); }

    /// Saves the editor on screen and expects it to close. A question is answered yes, a notice taken.
    void save()
    {
        const QString editor = user().formName();
        user().press("Alt+U");
        agree();
        if (user().hasMessage())
            throw std::runtime_error("The save was refused: " + user().message().text.toStdString());
        if (user().formName() == editor)
            throw std::runtime_error("The editor stayed open");
    }

    /// A code list entry: opens the list, adds the entry through its editor and closes the list.
    void addEntry(const QString& list, const std::vector<std::pair<QString, QString>>& values)
    {
        user().open(list);
        user().press("Ctrl+N");
        for (const auto& [control, text] : values)
            user().fill(control, text);
        user().click("Uložit");
        ASSERT_EQ(user().formName(), list);
        user().press("Esc");
    }

    /// Answers yes to the questions on screen and takes the notices, such as the offer of the day's rate.
    void agree()
    {
        while (user().hasMessage() && user().message().icon != MessageIcon::Error)
            user().answer(user().message().buttons == Buttons::OK ? Button::OK : Button::Ano);
    }

    /// The field of the grid's current cell.
    QString cell() const
    {
        Grid& grid = program->user.grid();
        return grid.columns()[grid.currentColumn()].field.name();
    }

    /// Types into cells of the editor's rows as the Enter key reaches them: "zbozi=stul|mnozstvi=12".
    void typeCells(const QString& cells)
    {
        user().focus("Grid1");
        for (const QString& entry : cells.split('|')) {
            const QString field = entry.section('=', 0, 0);
            for (int step = 0; step < 30 && cell() != field; ++step)
                user().press("Enter");
            if (cell() != field)
                throw std::runtime_error("No cell " + field.toStdString() + " in the row");
            user().type(entry.section('=', 1) + '\n');
        }
    }

    /// The rows of a shipped statement, computed for the open year.
    Records statement(const QString& name)
    {
        user().open("sestavy");
        user().fill("sestava", name);
        user().click("Výpočet");
        const Records rows = user().control<Grid>("vypocet").rows();
        user().press("Esc");
        return rows;
    }

    /// The text of what the open form prints by its first printout, made into a PDF file. `keys` reach and
    /// run the print dialog.
    QString printed(const QString& keys = "Ctrl+P Enter")
    {
        const QTemporaryDir folder;
        PrintSettings settings = gettisk(context().oreg);
        settings.vystup = PrintSettings::Pdf;
        settings.filename = folder.path();
        settings.zobrazit = false;
        settisk(context().oreg, settings);
        user().press(keys);
        QProcess reader;
        reader.start("pdftotext", {"-layout", user().answer(Button::OK).footer, "-"});
        reader.waitForFinished();
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    /// Backs the firm up into `folder` through the backup form.
    void backUp(const QString& folder)
    {
        user().open("zaloha");
        user().click("...");
        choosePath(user(), folder);
        user().press("Enter");
        ASSERT_EQ(user().text("stav"), "Záloha byla dokončena!");
        user().click("Hotovo");
    }

    /// Restores the latest backup of the folder that the backup form used.
    void restore()
    {
        user().open("obnova");
        user().click("Obnovit");
        ASSERT_EQ(user().text("stav"), "Obnova dat úspěšně dokončena.");
        user().click("Hotovo");
    }
};

/// The agendas of double-entry books.
class DoubleEntryBooks : public YearOfBooks {
protected:
    /// A bank statement of one row, whose total is `total`. `pay` pairs the row with the first document
    /// that the pairing picker offers, which takes the amount from it.
    void bank(const QString& date, int statement, const QString& direction, const QString& text,
              const QString& cells, const QString& total, bool pay = false, const QString& series = "B")
    {
        user().open("banka");
        user().press("Ctrl+N");
        user().fill("doklad", series);
        agree();
        user().fill("k_d", direction);
        user().fill("datum", date);
        agree();
        user().fill("vypis", QString::number(statement));
        user().fill("popis", text);
        user().focus("Grid1");
        if (pay)
            user().press("F6 Enter");
        typeCells(cells);
        EXPECT_EQ(user().text("txtCelkem"), total) << text.toStdString();
        save();
        user().press("Esc");
    }

    /// An internal document of one line.
    void internal(const QString& date, const QString& text, const QString& cells)
    {
        user().open("interni");
        user().press("Ctrl+N");
        user().fill("doklad", "ID");
        if (user().isEnabled("datum")) // the closing period has its last day alone
            user().fill("datum", date);
        user().fill("popis", text);
        typeCells(cells);
        save();
        user().press("Esc");
    }

    void chooseYear(const QString& year, bool closingPeriod)
    {
        user().open("obdobi");
        user().fill("obdobirok", year);
        user().fill("ultimodatum", closingPeriod ? "1" : "0");
        user().press("Esc");
    }

    /// "account|opening|debit|credit|closing" of each account that has any, from the analytic trial balance.
    QStringList trialBalance()
    {
        QStringList lines;
        const std::vector<AnyField> columns{f::kod, sloupec1, sloupec2, sloupec3, sloupec4};
        for (const Record& row : statement("Obratová předvaha analyticky")) {
            if (!row[sloupec1].isZero() || !row[sloupec2].isZero() || !row[sloupec3].isZero())
                lines << show(row, columns);
        }
        return lines;
    }

    /// A column of the statement's row that has this text.
    static Money valueIn(const Records& rows, const QString& text, const Field<Money>& column)
    {
        const auto row = std::ranges::find(rows, text, [](const Record& each) { return each[f::popis]; });
        return row == rows.end() ? Money() : (*row)[column];
    }

    Money balanceOf(const QString& account)
    {
        for (const Record& row : statement("Obratová předvaha analyticky")) {
            if (row[f::kod] == account)
                return row[sloupec4];
        }
        return {};
    }

    const Field<Money> sloupec1{"sloupec1"}, sloupec2{"sloupec2"}, sloupec3{"sloupec3"}, sloupec4{"sloupec4"};
};

} // namespace zepo::year
