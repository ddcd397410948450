/*
 * Runs layouts for the report tests and turns the resulting pages into text that is easy to
 * compare. A layout given as a string is written to a scratch file, made into a job and laid out;
 * the free functions then read the pages or call outside programs.
 */
#include "tests/report/printing.h"

#include "platform/error.h"
#include "platform/files.h"
#include "report/myrootlistener.h"

#include <QProcess>

namespace zepo {

PrintJob Printing::jobOf(const QString& layout)
{
    const QString path = firm.scratch("layout.toml");
    writeFile(path, layout.toUtf8());
    // The same file serves both variants, so the layout is used whichever of them the firm
    // selects. The next call overwrites it, so run a job before making another.
    return {.printout = {.text = "Zkouška", .neplatce = path, .platce = path}, .data = data};
}

report::Pages Printing::run(const PrintJob& job)
{
    MyRootListener listener(firm.context);
    return layOut(firm.context, job, listener);
}

QString Printing::errorOf(const QString& layout)
{
    try {
        run(layout);
    } catch (const Error& error) {
        return error.text();
    }
    return "no error";
}

QStringList linesOf(const report::Page& page)
{
    std::map<int, std::map<double, QString>> texts;
    for (const report::Item& item : page.items) {
        if (const auto* text = std::get_if<report::Text>(&item.content))
            texts[qRound(item.frame.top() + text->origin.y())][item.frame.left()] = text->text;
    }
    QStringList lines;
    for (const auto& [baseline, byLeft] : texts) {
        QStringList line;
        for (const auto& [left, text] : byLeft)
            line << text;
        lines << line.join('|');
    }
    return lines;
}

std::vector<report::Item> itemsOf(const report::Page& page, const QString& text)
{
    std::vector<report::Item> items;
    std::ranges::copy_if(page.items, std::back_inserter(items), [&](const report::Item& item) {
        const auto* shown = std::get_if<report::Text>(&item.content);
        return shown && shown->text == text;
    });
    return items;
}

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // This also fails when the program could not be started.
    EXPECT_TRUE(process.waitForFinished(60'000)) << qPrintable(program);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace zepo
