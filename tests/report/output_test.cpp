/*
 * Writes laid-out pages as PDF, as image files and through QPrinter, then lets outside programs
 * such as qpdf, pdftotext and pdftoppm read them back. The fixture gives the tests a picture, a
 * folder for the output and short ways to lay out numbered pages and to turn a PDF into an image.
 * The tests then compare text, fonts, page counts, file names or pixels with what the pages hold.
 * Each outside call goes through outputOf(), so a program that ends with an error fails the test
 * even where its output is ignored.
 */
#include "platform/error.h"
#include "platform/files.h"
#include "platform/report/page_painter.h"
#include "report/myrootlistener.h"
#include "report/printer_output.h"
#include "tests/report/printing.h"
#include "tests/support/printers.h"

#include <QPrinter>
#include <QtEndian>

#include <gmock/gmock.h>

namespace zepo {
namespace {

using namespace report;
using testing::ElementsAre;

const QString pangram = "Příliš žluťoučký kůň úpěl ďábelské ódy";

/// Everything that can be drawn, on one page.
const QString sampler = R"toml(
    size = 14
    body = [
      "Příliš žluťoučký kůň úpěl ďábelské ódy",
      { text = "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY – 5 €", bold = true, underline = true },
      "Søren Москва",
      [{ text = "svisle", rotate = 270 }, { text = "123", cells = 6 }, { fill = "#cc3333", radius = 99, border = true }],
      { text = "v rámečku", style = "box", radius = 10, dash = "dashed", above = 3 },
      { text = "na podkladu", style = "shaded", padding = 5, above = 3 },
      { picture = "obrazek", height = 20, above = 3 },
    ])toml";

class Output : public Printing {
protected:
    Output()
    {
        // The fill is half transparent, so the outputs have to blend it with the page. The file
        // lies beside the output folder, not in it, so files() does not list it.
        QImage picture(33, 20, QImage::Format_ARGB32);
        picture.fill(QColor(0, 90, 200, 128));
        picture.save(firm.scratch("picture.png"));
        data.set(Field<QByteArray>("obrazek"), readFile(firm.scratch("picture.png")));
        QDir().mkpath(folder);
    }

    // The break stands after each text, the last one included, and must not add an empty page at
    // the end: 12 texts give 12 pages, which the range test relies on.
    Pages numberedPages(int count)
    {
        QString body;
        for (int i = 1; i <= count; ++i)
            body += QString("'list %1', { newpage = true },").arg(i);
        return run(barePage + "page = [30, 20]\nbody = [" + body + ']');
    }

    QStringList files() const { return QDir(folder).entryList(QDir::Files); }

    QImage firstPageOf(const QString& pdf)
    {
        // With -singlefile the program writes the first page alone and puts no page number in the
        // name, so the result is page.ppm.
        outputOf("pdftoppm", {"-r", "200", "-singlefile", pdf, firm.scratch("page")});
        return QImage(firm.scratch("page.ppm"));
    }

    // The order of these three matters, as each initialiser uses the member above it. The firm
    // belongs to the base class and so exists already.
    QString folder = firm.scratch("out");
    QString target = folder + "/Sestava";
    QString pdf = target + ".pdf";
    ReportListener silent;
};

/// The greatest difference in a colour (0 to 255) between the pictures, seen in squares of 2 mm.
int difference(const QImage& a, const QImage& b)
{
    // An A4 page of 210 x 297 mm shrinks to 105 x 148 pixels, about 2 mm each, which evens out
    // small differences in how edges and letters are smoothed. Both pictures end in the same
    // format and size, so their bytes can be compared one by one.
    const auto blurred = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_RGB32)
            .scaled(105, 148, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage first = blurred(a);
    const QImage second = blurred(b);
    // A picture that could not be read is null and stays so when scaled. Against a real page it
    // gives 255, which is over every limit used below.
    if (first.size() != second.size())
        return 255;
    int greatest = 0;
    for (qsizetype i = 0; i < first.sizeInBytes(); ++i)
        greatest = std::max(greatest, std::abs(first.constBits()[i] - second.constBits()[i]));
    return greatest;
}

TEST_F(Output, TheTextPdfIsValidCzechAndCarriesItsFonts)
{
    writePdf(pageRange(run(sampler)), pdf, PdfKind::Text,
             {.author = "Účetní", .title = pangram, .embedFonts = true}, silent);

    outputOf("qpdf", {"--check", pdf});
    // The second line of the sampler is the pangram in capitals, so accented letters are checked
    // in both cases.
    const QString text = outputOf("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains(pangram) && text.contains(pangram.toUpper() + " – 5 €")) << text.toStdString();
    const QString info = outputOf("pdfinfo", {pdf}).simplified();
    EXPECT_TRUE(info.contains("Title: " + pangram + " Author: Účetní") && info.contains("(A4)"))
        << info.toStdString();
    // The first two lines of the listing are its heading. Two fonts remain, as the sampler uses a
    // normal and a bold face.
    const QStringList fonts = outputOf("pdffonts", {pdf}).trimmed().split('\n').mid(2);
    EXPECT_EQ(fonts.size(), 2);
    // The filter must return the whole list, so a single font of another kind, or one that is not
    // embedded, fails the test.
    EXPECT_EQ(fonts.filter(QRegularExpression("LiberationSans.* TrueType +Custom +yes")), fonts);
}

TEST_F(Output, AFaceWithoutAFileIsAStandardFontOrTimes)
{
    // Courier is kept by its name, while the unknown face falls back to Times-Roman.
    const Pages pages =
        run(barePage + "body = [{ text = 'a', font = 'Courier' }, { text = 'b', font = 'Není' }]");
    writePdf(pageRange(pages), pdf, PdfKind::Text, {}, silent);
    const QString fonts = outputOf("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains("Courier") && fonts.contains("Times-Roman")) << fonts.toStdString();
}

TEST_F(Output, EveryOutputShowsTheSamePageInAnotherProgram)
{
    const Pages pages = run(sampler);
    const QImage expected = pageImage(pages[0]);

    for (const PdfKind kind : {PdfKind::Text, PdfKind::PageImages}) {
        writePdf(pageRange(pages), pdf, kind, {.embedFonts = true}, silent);
        outputOf("qpdf", {"--check", pdf});
        // A PDF is drawn anew by another program and may differ by up to 39, while the image files
        // below must stay under 10.
        EXPECT_LT(difference(firstPageOf(pdf), expected), 40) << int(kind);
    }
    for (const QString format : {"TIF", "BMP", "GIF", "JPG", "PNG"}) {
        const QString file = writeImages(pageRange(pages), target, format, silent);
        EXPECT_EQ(file, target + '.' + format);
        outputOf("convert", {file, firm.scratch("read.ppm")});
        EXPECT_LT(difference(QImage(firm.scratch("read.ppm")), expected), 10) << format.toStdString();
    }

    QPrinter printer(QPrinter::HighResolution);
    // The .pdf ending makes QPrinter write a PDF instead of using a device.
    printer.setOutputFileName(pdf);
    printer.setCopyCount(2);
    setPaper(printer, pages[0]);
    printPages(pageRange(pages), printer, silent);
    EXPECT_LT(difference(firstPageOf(pdf), expected), 40);
    // The sampler fills one page, so two copies make two pages.
    EXPECT_EQ(outputOf("qpdf", {"--show-npages", pdf}), "2\n");
}

TEST_F(Output, TheRecordsOfAnEmfFillItsFile)
{
    const QByteArray emf = readFile(writeImages(pageRange(numberedPages(1)), target, "EMF", silent));
    // Numbers in an EMF are little-endian whatever the machine, so they are converted as they are
    // read.
    const auto word = [&](qsizetype offset) { return qFromLittleEndian<qint32>(emf.constData() + offset); };
    QList<int> types;
    qsizetype offset = 0;
    // Each record starts with its type, followed by its length in bytes, and the length leads to
    // the next record. A length of zero would keep the loop in place for ever, so it ends the
    // walk, and the offset then falls short of the file size.
    for (; offset < emf.size() && word(offset + 4) > 0; offset += word(offset + 4))
        types << word(offset);
    EXPECT_THAT(types, ElementsAre(1, 81, 14));
    EXPECT_EQ(offset, emf.size());
    EXPECT_EQ(emf.mid(40, 4), " EMF");
    EXPECT_EQ(word(48), emf.size());
    // The header gives the frame in hundredths of a millimetre, so 30 mm is 3000.
    EXPECT_NEAR(word(32), 3000, 10); // 30 mm wide
}

TEST_F(Output, ARangeBeginsItsFileWithItsFirstPage)
{
    const Pages pages = numberedPages(12);
    const PageRange range = pageRange(pages, 9, 10);

    // JPG takes one file per page, numbered by the page's place in the whole report, and the name
    // of the first is returned. TIF holds both pages in one file, which identify lists as 0 and 1.
    EXPECT_EQ(writeImages(range, target, "JPG", silent), target + "_09.JPG");
    EXPECT_EQ(outputOf("identify", {"-format", "%p ", writeImages(range, target, "TIF", silent)}), "0 1 ");
    writePdf(range, pdf, PdfKind::Text, {}, silent);
    EXPECT_EQ(outputOf("pdftotext", {pdf, "-"}).simplified(), "list 9 list 10");
    EXPECT_THAT(files(), testing::UnorderedElementsAre("Sestava_09.JPG", "Sestava_10.JPG", "Sestava.TIF",
                                                       "Sestava.pdf"));

    // Pages count from 1 and both ends belong to the range. An end past the last page is cut back,
    // so 11 to 999 gives pages 11 and 12. A start past the end, or a range turned round, gives no
    // pages.
    EXPECT_EQ(pageRange(pages, 11, 999).pages.size(), 2);
    EXPECT_TRUE(pageRange(pages, 13, 999).pages.empty());
    EXPECT_TRUE(pageRange(pages, 5, 2).pages.empty());
}

TEST_F(Output, AFailedRunLeavesTheOldFile)
{
    writeFile(pdf, "old");
    Pages pages = numberedPages(2);
    // Only the second page has an impossible size; the first could be written.
    pages[1].size = {1e6, 1e6};
    EXPECT_THROW(writePdf(pageRange(pages), pdf, PdfKind::Text, {}, silent), Error);
    EXPECT_EQ(readFile(pdf), "old");
    // Nothing half-written may stay beside the old file either.
    EXPECT_THAT(files(), ElementsAre("Sestava.pdf"));
}

TEST_F(Output, AnItemThatThePdfCannotTakeIsSkipped)
{
    const Pages pages = run(barePage + "body = [{ text = 'a', size = 700 }, 'b']");
    writePdf(pageRange(pages), pdf, PdfKind::Text, {}, silent);
    outputOf("qpdf", {"--check", pdf});
    EXPECT_EQ(outputOf("pdftotext", {pdf, "-"}).simplified(), "b");
}

TEST_F(Output, InBlackAndWhitePensAreBlackAndFillsWhite)
{
    Page page = run(barePage + "body = { text = 'a', style = 'shaded rule accent', border = true }")[0];
    makeBlackAndWhite(page);
    // The positions follow the drawing order: the shaded ground first, the text on it, then the
    // border. std::get throws if an item is of another kind, so a changed order fails here.
    EXPECT_EQ(std::get<Shape>(page.items[0].content).fill, Qt::white);
    EXPECT_EQ(std::get<Text>(page.items[1].content).colour, Qt::black);
    EXPECT_EQ(std::get<Shape>(page.items[2].content).pen.colour, Qt::black);
}

} // namespace
} // namespace zepo
