/*
 * Sends bulk mail through a shell script that takes the place of sendmail and lets Python parse
 * what the script received. The fixture's constructor prepares the script, the addresses and the
 * letter; the form tests then mark the partners, open the mailing form, send, and read the
 * protocol of results. Other tests call Mailing directly to check single addresses and failure
 * texts. Alfa has no e-mail address, so a run over all partners reaches Beta alone.
 */
#include "platform/database_error.h"
#include "platform/text.h"
#include "programy/addressbook/mailing.h"
#include "programy/framework/list_form.h"
#include "tests/programy/addressbook/office.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"

#include <QProcess>

namespace zepo {
namespace {

/// A `sendmail` that keeps the last message, and Python's e-mail package as the outside reader.
class BulkMail : public testing::Test, public Office {
public:
    BulkMail()
    {
        // The path sent is already set here, because members are initialised before the
        // constructor's body runs.
        putFile(firm.scratch("sendmail"), "#!/bin/sh\ncat > '" + sent.toUtf8() + "'\n");
        QFile::setPermissions(firm.scratch("sendmail"), QFile::ReadOwner | QFile::ExeOwner);
        context.oreg.regvalue("_Sendmail", firm.scratch("sendmail"));
        db().exec("UPDATE adresar SET e_mail = 'beta@b.example' WHERE cislo = 2");
        db().exec("UPDATE firma SET e_mail = 'my@firma.example'");
        // The letter is in CP1250 and has a line with a lone dot, which ends a message in SMTP.
        // The reader must get the same text back.
        putFile(body, toCp1250("Vážení,\r\n.\r\nděkujeme."));
    }

    QString read(const QString& expression) const
    {
        // The expression is pasted in as Python code that works on m. The strict policy raises an
        // error on a malformed message, and the check of the error output below then fails.
        const QString script =
            "import email, email.policy, sys\n"
            "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.strict)\n"
            "sys.stdout.buffer.write(str("
            + expression + ").encode())";
        QProcess python;
        python.start("python3", {"-c", script, sent});
        EXPECT_TRUE(python.waitForFinished());
        EXPECT_EQ(python.readAllStandardError(), "");
        return QString::fromUtf8(python.readAllStandardOutput());
    }

    void openForAllPartners()
    {
        user.open("adresar");
        // The marks must be set before the mailing form opens, as they choose its recipients.
        command(Command::tcmdoznacitVse);
        user.open("mejlovani");
    }

    QStringList sendAndReadProtocol()
    {
        user.click("Odeslat");
        EXPECT_EQ(user.formName(), "tisk");
        // Esc leaves the print form, so the cast below meets the mailing form, which holds the
        // protocol.
        user.press("Esc");
        return show(dynamic_cast<Printable&>(user.form()).printData().list,
                    {f::firma_nazev, Field<QString>("zprava")});
    }

    const QString sent = firm.scratch("sent.eml");
    const QString body = firm.scratch("dopis.TXT");
};

TEST_F(BulkMail, AnOutsideReaderGetsSubjectBodyAndAttachmentIntact)
{
    const QString subject = "Příliš žluťoučký kůň úpěl ďábelské ódy nad ceníkem pro příští čtvrtletí";
    const QString attachment = firm.scratch("ceník \"léto\".bin");
    QByteArray bytes;
    // All 256 byte values, so that any conversion of line ends or letters in the attachment would
    // show.
    for (int byte = 0; byte < 256; ++byte)
        bytes += char(byte);
    putFile(attachment, bytes);
    Mejly(context.pathdata).write({.attachment = attachment});

    openForAllPartners();
    user.click("Odeslat");
    EXPECT_EQ(user.answer(Button::OK).text, "Není zadán předmět");
    user.fill("Předmět", subject);
    user.click("Odeslat");
    EXPECT_EQ(user.answer(Button::OK).text, "Není zadán obsah");
    user.click("vyberObsah");
    choosePath(user, body);
    EXPECT_THAT(sendAndReadProtocol(), ElementsAre("Alfa|Chybí e-mail", "Beta|Zpráva odeslána"));
    user.snapshot("mejlovani");
    EXPECT_EQ(user.text("Stav"), "Zprávy odeslány");
    EXPECT_FALSE(user.isEnabled("Odeslat"));

    EXPECT_EQ(read("m['from'] + ' ' + m['to'] + ' ' + m['subject']"),
              "my@firma.example beta@b.example " + subject);
    EXPECT_EQ(read("m.get_body(('plain',)).get_content()"), "Vážení,\r\n.\r\nděkujeme.");
    EXPECT_EQ(
        read("[(a.get_filename(), a.get_content() == bytes(range(256))) for a in m.iter_attachments()]"),
        "[('ceník \"léto\".bin', True)]");

    // The open form holds the settings, and a second Mejly is refused until Esc closes it. The
    // temporary one above has released them by the end of its own statement.
    EXPECT_THROW(Mejly{context.pathdata}, DatabaseError);
    user.press("Esc");
    EXPECT_EQ(Mejly(context.pathdata).read().subject, subject);
}

TEST_F(BulkMail, ALineBreakAddsNoHeader)
{
    const QString page = firm.scratch("dopis.htm");
    putFile(page, "<p>Žluť</p>");
    Mailing mailing(context, {.subject = "Ahoj\r\nBcc: x@x.example", .body = page});
    // A line break would start a new header, sendmail would read a leading dash as an option, and
    // a leading bar can stand for a program. Each address is refused before anything is sent.
    for (const char* address :
         {"a@a.example\nBcc: x@x.example", "a@a.example,\nb@b.example", "-oQ/tmp", "|sh@a"})
        EXPECT_EQ(mailing.send(address), "Chyba vložení adresy") << address;
    EXPECT_FALSE(QFile::exists(sent));

    // A semicolon separates recipients as typed; the header joins them with a comma.
    EXPECT_EQ(mailing.send("a@a.example; b@b.example"), "Zpráva odeslána");
    EXPECT_EQ(read("' '.join(m.keys())"),
              "From To Subject Date MIME-Version Content-Type Content-Transfer-Encoding");
    EXPECT_EQ(read("m['to'] + '|' + m['subject'] + '|' + m.get_body(('html',)).get_content()"),
              "a@a.example, b@b.example|Ahoj Bcc: x@x.example|<p>Žluť</p>");
}

TEST_F(BulkMail, AMissingSendmailIsNoSuccess)
{
    context.oreg.regvalue("_Sendmail", firm.scratch("nothing"));
    Mejly(context.pathdata).write({.subject = "Ceník", .body = body});
    openForAllPartners();
    EXPECT_THAT(sendAndReadProtocol(), ElementsAre("Alfa|Chybí e-mail", "Beta|Chyba odeslání"));
    EXPECT_EQ(user.text("Stav"), "Chyba odeslání");
}

TEST_F(BulkMail, EachFailureHasItsText)
{
    const QString missing = firm.scratch("nothing");
    EXPECT_EQ(Mailing(context, {"A", missing, {}}).send("a@a.example"), "Chyba sestavení těla");
    EXPECT_EQ(Mailing(context, {"A", body, missing}).send("a@a.example"), "Chyba přílohy");
    // The Unix command false just exits with an error, so a mailer that starts but fails also
    // counts as a failed send.
    context.oreg.regvalue("_Sendmail", "false");
    EXPECT_EQ(Mailing(context, {"A", body, {}}).send("a@a.example"), "Chyba odeslání");
}

} // namespace
} // namespace zepo
