#include "platform/download.h"
#include "tests/support/files.h"
#include "tests/support/http_server.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace zepo {
namespace {

using namespace std::chrono_literals;

constexpr TransferLimits roomy{.largest = 10 << 20, .deadline = 30s};

struct Download : testing::Test {
    HttpServer server;
    QTemporaryDir folder;
    QString target = folder.filePath("file");
};

TEST_F(Download, FollowsARedirectAndReplacesTheFile)
{
    const QByteArray body(300'000, 'x');
    server.serve("/new", body);
    server.serveRaw(
        "/old",
        "HTTP/1.1 302 Found\r\nLocation: /new\r\nConnection: close\r\nContent-Length: 5\r\n\r\nmoved");
    putFile(target, QByteArray(400'000, 'y'));

    std::pair<qint64, qint64> lastProgress;
    EXPECT_EQ(readUrl(server.url("/old"), target, roomy,
                      [&](qint64 read, qint64 size) {
                          lastProgress = {read, size};
                      }),
              "");

    EXPECT_TRUE(contentOf(target) == body);
    EXPECT_EQ(lastProgress, (std::pair<qint64, qint64>(300'000, 300'000)));
}

TEST_F(Download, TellsTheSizeWithoutTheBody)
{
    server.serveRaw("/big", "HTTP/1.1 200 OK\r\nContent-Length: 12345678\r\n\r\nabc");
    EXPECT_EQ(readUrlSize(server.url("/big"), 30s).bytes, 12'345'678);
    EXPECT_EQ(readUrlSize(server.url("/missing"), 30s).error, errorAnswer);
}

TEST_F(Download, NamesEveryFailure)
{
    server.serveRaw("/dropped", "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nabc");
    server.serve("/whole", "abc");
    // An error page is no file, however well it reads; nor is a part of the file, which nobody asked for.
    for (const char* status : {"404 Not Found", "500 Internal Server Error", "206 Partial Content"})
        server.serveRaw('/' + QString(status).left(3),
                        "HTTP/1.1 " + QByteArray(status) + "\r\nContent-Length: 3\r\n\r\nabc");

    EXPECT_EQ(readUrl(QUrl("http://127.0.0.1:1/"), target, roomy), "Nepodařilo se otevřít soubor");
    EXPECT_EQ(readUrl(QUrl("file:///etc/passwd"), target, roomy), "Nepodařilo se otevřít soubor");
    for (const char* status : {"/404", "/500", "/206"})
        EXPECT_EQ(readUrl(server.url(status), target, roomy), errorAnswer) << status;
    EXPECT_FALSE(QFile::exists(target));
    // The file as a proxy passes it on, saying that it comes from a copy.
    server.serveRaw("/copy", "HTTP/1.1 203 Non-Authoritative Information\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(readUrl(server.url("/copy"), target, roomy), "");
    EXPECT_EQ(contentOf(target), "abc");
    QFile::remove(target);
    EXPECT_EQ(readUrl(server.url("/dropped"), target, roomy), "Přenos nebyl dokončen");
    EXPECT_EQ(readUrl(server.url("/whole"), {}, roomy), "Chyba přenosu");
}

TEST_F(Download, ReadsAnAnswerOfNoAnnouncedLengthToItsEnd)
{
    // Servers of generated pages send their answers in chunks or until they close the connection.
    server.serveRaw("/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                "4\r\nDatu\r\n8\r\nm|1 EUR\n\r\n0\r\n\r\n");
    server.serveRaw("/closed", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nDatum|1 EUR\n");
    server.flood("/endless", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    server.drip("/slow", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", QByteArray(30, 'x'), 100ms);

    std::pair<qint64, qint64> lastProgress;
    const auto keep = [&](qint64 read, qint64 size) { lastProgress = {read, size}; };
    for (const char* path : {"/chunked", "/closed"}) {
        EXPECT_EQ(readUrl(server.url(path), target, roomy, keep), "") << path;
        EXPECT_EQ(contentOf(target), "Datum|1 EUR\n") << path;
        // Without a length of its own the body is measured against the bound.
        EXPECT_EQ(lastProgress, (std::pair<qint64, qint64>(12, roomy.largest))) << path;
    }
    constexpr TransferLimits small{.largest = 1000, .deadline = 30s};
    EXPECT_EQ(readUrl(server.url("/endless"), target, small), tooLargeAnswer);
    EXPECT_LE(QFileInfo(target).size(), 1000);
    EXPECT_EQ(readUrl(server.url("/slow"), target, {.largest = 1000, .deadline = 1s}),
              "Přenos nebyl dokončen");
    // Nor can the installer's size be told without one.
    EXPECT_EQ(readUrlSize(server.url("/closed"), 30s).error, "Nepodařilo se zjistit informace o souboru");
}

TEST_F(Download, ABodyThatEndsWithTheCloseIsWholeOnlyWhenTheServerClosesIt)
{
    // A reset tells that the connection broke off, not where the body ends. The reset races with the reading
    // of the last bytes, so each case is tried in several rounds.
    const QByteArray untilClosed =
        "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nDatum|1 EUR\n02.01.2026|24,170\n";
    for (int round = 0; round < 10; ++round) {
        server.serveRaw("/reset", untilClosed, HttpServer::Close::Reset);
        EXPECT_EQ(readUrl(server.url("/reset"), target, roomy), "Přenos nebyl dokončen") << round;
        server.serveRaw("/closed", untilClosed);
        EXPECT_EQ(readUrl(server.url("/closed"), target, roomy), "") << round;
    }
    EXPECT_EQ(contentOf(target), "Datum|1 EUR\n02.01.2026|24,170\n");
    // A reset after the server's close cuts nothing off, though it comes before the client reads a byte.
    QFile::remove(target);
    server.serveRaw("/reset-after-close", untilClosed, HttpServer::Close::ResetAfterClose);
    EXPECT_EQ(readUrl(server.url("/reset-after-close"), target, roomy), "");
    EXPECT_EQ(contentOf(target), "Datum|1 EUR\n02.01.2026|24,170\n");
    // A body that its length or its last chunk ends is whole, however the connection ends after it.
    server.serveRaw("/length", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", HttpServer::Close::Reset);
    EXPECT_EQ(readUrl(server.url("/length"), target, roomy), "");
    server.serveRaw("/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
                    HttpServer::Close::Reset);
    EXPECT_EQ(readUrl(server.url("/chunked"), target, roomy), "");
    EXPECT_EQ(contentOf(target), "abc");
}

TEST_F(Download, ReadsTheSameBytesAlikeHoweverTheyCome)
{
    // Whole at once, a byte at a time, or in three pieces: each answer is read alike, or refused alike.
    const QByteArray padding = "X-Padding: " + QByteArray(60'000, 'a') + "\r\n";
    const QByteArray longPadding = "X-Padding: " + QByteArray(72'000, 'a') + "\r\n";
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::pair<const char*, QByteArray> answers[] = {
        {"abc", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc"},
        {"abc", "HTTP/1.1 200 OK\nContent-Length: 3\n\nabc"},
        {"abc", "HTTP/1.1 200 OK\nContent-Length: 3\n\r\nabc"},
        {"abc", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\nabc"},
        {"abc", "HTTP/1.1 100 Continue\n\r\nHTTP/1.1 200 OK\nContent-Length: 3\n\r\nabc"},
        {"abc", "HTTP/1.1 200 OK\r\n" + padding + "Content-Length: 3\r\n\r\nabc"},
        {nullptr, "HTTP/1.1 200 OK\r\n" + longPadding + "Content-Length: 3\r\n\r\nabc"},
        // A line of the framing of chunks as long as a head's is no sound framing.
        {"abc", chunked + "3;" + QByteArray(3000, 'a') + "\r\nabc\r\n0\r\n\r\n"},
        {nullptr, chunked + "3;" + QByteArray(6000, 'a') + "\r\nabc\r\n0\r\n\r\n"},
        {nullptr, chunked + "3\r\nabc\r\n0\r\nX-Padding: " + QByteArray(6000, 'a') + "\r\n\r\n"},
    };
    const qsizetype third = 25'000;
    for (const auto& [body, answer] : answers) {
        const QString refusal = answer.startsWith(chunked) ? "Přenos nebyl dokončen" : longHead;
        const QString label = QString::fromLatin1(answer.left(60));
        server.serveRaw("/answer", answer);
        server.drip("/bytes", {}, answer, 1ms);
        server.drip("/pieces", answer.left(third), answer.mid(third), 20ms, third);
        for (const char* path : {"/answer", "/bytes", "/pieces"}) {
            // A byte a time takes too long for the longer answers.
            if (path == std::string_view("/bytes") && answer.size() > 1000)
                continue;
            QFile::remove(target);
            EXPECT_EQ(readUrl(server.url(path), target, roomy), body ? "" : refusal)
                << path << ' ' << label.toStdString();
            if (body) {
                EXPECT_EQ(contentOf(target), body) << path << ' ' << label.toStdString();
            }
        }
    }
}

TEST_F(Download, TakesAChunkedAnswerOnlyUpToItsLastChunk)
{
    // Whether the connection closes at once or a moment after the last byte, a body that its chunks do not
    // end is no whole file. The close races with the reading of the last bytes, so each case is tried in
    // several rounds.
    const QByteArray head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::pair<const char*, QByteArray> cut[] = {
        {"/in-chunk", "4\r\nDatu\r\n9\r\nm|1"},
        {"/between-chunks", "4\r\nDatu\r\n"},
        {"/in-trailer", "4\r\nDatu\r\n0\r\n"},
    };
    // Each comes at once; the deadline only keeps a reader that waits on for more from taking long.
    constexpr TransferLimits brief{.largest = 1000, .deadline = 2s};
    for (int round = 0; round < 10; ++round) {
        for (const auto& [path, body] : cut) {
            server.serveRaw(path, head + body);
            EXPECT_EQ(readUrl(server.url(path), target, brief), "Přenos nebyl dokončen") << path;
            server.drip(path, head + body, {}, 10ms);
            EXPECT_EQ(readUrl(server.url(path), target, brief), "Přenos nebyl dokončen") << path << " later";
        }
    }
    // Nor is one whose framing does not read: a size that is no number, a chunk longer than its size.
    for (const char* body : {"4\r\nDatu\r\nzz\r\n\r\n", "4\r\nDatum|1\r\n0\r\n\r\n"}) {
        server.serveRaw("/damaged", head + body);
        EXPECT_EQ(readUrl(server.url("/damaged"), target, roomy), "Přenos nebyl dokončen") << body;
    }
    // The framing's own allowances: an extension of a size, a trailer, bare line ends.
    server.serveRaw("/allowed", head + "4;name=value\r\nDatu\n8\r\nm|1 EUR\n\n0\r\nExpires: never\r\n\r\n");
    EXPECT_EQ(readUrl(server.url("/allowed"), target, roomy), "");
    EXPECT_EQ(contentOf(target), "Datum|1 EUR\n");
}

TEST_F(Download, RefusesAHeadThatDoesNotTellTheBodyPlainly)
{
    // Each of these heads leaves it open where the body ends or what its bytes are, so none is the file.
    const std::pair<const char*, QByteArray> damaged[] = {
        {"/no-colon", "HTTP/1.1 200 OK\r\nContent-Length 3\r\n\r\nabc"},
        {"/blank-in-name", "HTTP/1.1 200 OK\r\nContent-Length : 3\r\n\r\nabc"},
        {"/folded", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n 4\r\n\r\nabc"},
        {"/two-lengths", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd"},
        {"/signed-length", "HTTP/1.1 200 OK\r\nContent-Length: +3\r\n\r\nabc"},
        {"/length-and-chunks",
         "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"},
        {"/packed-in-chunks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"},
        {"/chunked-twice",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n"
         "3\r\nabc\r\n0\r\n\r\n"},
        {"/packed", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nabc"},
        {"/no-http", "ICY 200 OK\r\n\r\nabc"},
        {"/signed-status", "HTTP/1.1 +20 OK\r\nContent-Length: 3\r\n\r\nabc"},
        {"/switching",
         "HTTP/1.1 101 Switching Protocols\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc"},
        // A fold goes on with the field before it; before the first field there is none.
        {"/folded-first", "HTTP/1.1 200 OK\r\n X-Long: a\r\nContent-Length: 3\r\n\r\nabc"},
    };
    for (const auto& [path, response] : damaged) {
        server.serveRaw(path, response);
        const QString file = folder.filePath(QString(path).mid(1));
        EXPECT_EQ(readUrl(server.url(path), file, roomy), "Nepodařilo se otevřít soubor") << path;
        EXPECT_FALSE(QFile::exists(file)) << path;
    }
    // A head longer than any server writes is told as such, whether it ends or not.
    server.serveRaw("/endless-head", "HTTP/1.1 200 OK\r\n" + QByteArray(70'000, 'x'));
    server.serveRaw("/long-head", "HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(70'000, 'x')
                                      + "\r\nContent-Length: 3\r\n\r\nabc");
    server.flood("/flooded-head", "HTTP/1.1 200 OK\r\nX: ");
    for (const char* path : {"/endless-head", "/long-head", "/flooded-head"}) {
        EXPECT_EQ(readUrl(server.url(path), target, roomy), longHead) << path;
        EXPECT_FALSE(QFile::exists(target)) << path;
    }

    // A body packed by a content coding, though the request asked for it as it is, is not the file, however
    // the coding is written and whatever stands beside it; one that names only the identity coding is.
    const std::pair<QByteArray, bool> codings[] = {
        {"Content-Encoding: gzip", true},
        {"Content-Encoding: GZIP\r\nTransfer-Encoding: chunked", true},
        {"Content-Encoding:  x-Gzip ", true},
        {"Content-Encoding: br", true},
        {"Content-Encoding: identity, gzip", true},
        {"Content-Encoding: identity\r\nContent-Encoding: deflate", true},
        {"Content-Encoding: gzip\r\nContent-Encoding: gzip", true},
        {"Content-Encoding: identity", false},
        {"Content-Encoding: Identity\r\nContent-Encoding: identity", false},
        {"Content-Encoding: identity, ,identity", false},
        {"Content-Encoding:", false},
    };
    for (const auto& [coding, isPacked] : codings) {
        const bool isChunked = coding.contains("chunked");
        server.serveRaw("/coded", "HTTP/1.1 200 OK\r\n" + coding
                                      + (isChunked ? "\r\n\r\n3\r\nabc\r\n0\r\n\r\n"
                                                   : "\r\nContent-Length: 3\r\n\r\nabc"));
        EXPECT_EQ(readUrl(server.url("/coded"), target, roomy), isPacked ? packedAnswer : "")
            << coding.data();
        EXPECT_EQ(QFile::exists(target), !isPacked) << coding.data();
        // The size of a packed body is not the file's either.
        const UrlSize size = readUrlSize(server.url("/coded"), 30s);
        EXPECT_EQ(size.error, isPacked    ? packedAnswer
                              : isChunked ? "Nepodařilo se zjistit informace o souboru"
                                          : "")
            << coding.data();
        QFile::remove(target);
    }

    // A field folded onto further lines reads with a blank for each fold, as the protocol asks of a client:
    // the length that it gives is read, the fold that makes it no number refuses it.
    const std::pair<QByteArray, const char*> folds[] = {
        {"X-Long: a\r\n b\r\nContent-Length: 3", ""},
        {"X-Long: a\r\n\tb\r\n  c\r\nContent-Length: 3", ""},
        {"Content-Length:\r\n 3", ""},
        {"Content-Encoding: identity,\r\n gzip\r\nContent-Length: 3", nullptr},
        {"Content-Length: 3\r\n 4", "Nepodařilo se otevřít soubor"},
    };
    for (const auto& [fields, error] : folds) {
        server.serveRaw("/folded", "HTTP/1.1 200 OK\r\n" + fields + "\r\n\r\nabc");
        EXPECT_EQ(readUrl(server.url("/folded"), target, roomy), error ? error : packedAnswer)
            << fields.data();
        EXPECT_EQ(QFile::exists(target), error && !*error) << fields.data();
        QFile::remove(target);
    }

    // What the protocol does allow: an interim answer first, a length given twice alike.
    server.serveRaw("/continued", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n"
                                  "Content-Length: 3\r\n\r\nabc");
    EXPECT_EQ(readUrl(server.url("/continued"), target, roomy), "");
    EXPECT_EQ(contentOf(target), "abc");
    // A chunk size below zero or beyond any bound damages the body.
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    server.serveRaw("/negative", chunked + "-3\r\nabc\r\n0\r\n\r\n");
    EXPECT_EQ(readUrl(server.url("/negative"), target, roomy), "Přenos nebyl dokončen");
    server.flood("/huge-chunk", chunked + "fffffffffffffff\r\n");
    EXPECT_EQ(readUrl(server.url("/huge-chunk"), target, {.largest = 1000, .deadline = 30s}), tooLargeAnswer);
    server.serveRaw("/too-long-size", chunked + "1000000000000000\r\nabc\r\n0\r\n\r\n");
    EXPECT_EQ(readUrl(server.url("/too-long-size"), target, roomy), "Přenos nebyl dokončen");
}

TEST(DownloadRequest, AsksForTheAddressAsItStandsAndForTheFileUnpacked)
{
    // A server of its own, to see the request as it comes.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray request;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&request, socket] {
            request += socket->readAll();
            if (request.contains("\r\n\r\n")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
                socket->disconnectFromHost();
            }
        });
    });
    const QTemporaryDir folder;
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(server.serverPort())
                               + "/cs/kurzy%20roku/rok.txt?rok=2026&mena=%C4%8C&a%2Bb=1";
    EXPECT_EQ(readUrl(QUrl::fromEncoded(address), folder.filePath("file"), roomy), "");
    EXPECT_EQ(request,
              "GET /cs/kurzy%20roku/rok.txt?rok=2026&mena=%C4%8C&a%2Bb=1 HTTP/1.1\r\n"
              "Host: 127.0.0.1:"
                  + QByteArray::number(server.serverPort())
                  + "\r\nUser-Agent: Zepo9\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
}

TEST_F(Download, TellsARedirectWithoutEnd)
{
    server.serveRaw("/here", "HTTP/1.1 302 Found\r\nLocation: /there\r\nContent-Length: 0\r\n\r\n");
    server.serveRaw("/there",
                    "HTTP/1.1 301 Moved Permanently\r\nLocation: /here\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(readUrl(server.url("/here"), target, roomy), redirectLoop);
    EXPECT_EQ(readUrlSize(server.url("/here"), 30s).error, redirectLoop);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(Download, EscapeCancels)
{
    server.serve("/file", QByteArray(1'000'000, 'x'));
    QWidget window;
    const auto pressEscape = [&](auto...) { QTest::keyClick(&window, Qt::Key_Escape); };

    const Transferred later = download(server.url("/file"), target, roomy, pressEscape);
    EXPECT_EQ(later.error, "Přenos nebyl dokončen");
    EXPECT_TRUE(later.cancelled);
    QTimer::singleShot(0, pressEscape);
    const Transferred sooner = download(server.url("/file"), target, roomy);
    EXPECT_EQ(sooner.error, "Přenos byl přerušen");
    EXPECT_TRUE(sooner.cancelled);
    // A transfer that merely breaks off was not cancelled.
    server.serveRaw("/dropped", "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nabc");
    EXPECT_FALSE(download(server.url("/dropped"), target, roomy).cancelled);
}

TEST_F(Download, ReadsNoByteBeyondItsBound)
{
    constexpr TransferLimits small{.largest = 1000, .deadline = 30s};
    server.serve("/enough", QByteArray(1000, 'x'));
    server.serve("/more", QByteArray(1001, 'x'));
    server.flood("/endless", "HTTP/1.1 200 OK\r\nContent-Length: 3000000000\r\n\r\n");
    server.flood("/error", "HTTP/1.1 404 Not Found\r\nContent-Length: 3000000000\r\n\r\n");

    EXPECT_EQ(readUrl(server.url("/enough"), target, small), "");
    EXPECT_EQ(readUrl(server.url("/more"), target, small), tooLargeAnswer);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(readUrl(server.url("/endless"), target, small), tooLargeAnswer);
    EXPECT_EQ(readUrl(server.url("/error"), target, small), errorAnswer);
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_EQ(QFileInfo(target).size(), 1000);
}

TEST_F(Download, TheDeadlineCountsTheWholeTransfer)
{
    // A byte every 100 ms is never silent for long, and yet the body takes 3 s, as does a head sent a byte at
    // a time.
    server.drip("/slow", "HTTP/1.1 200 OK\r\nContent-Length: 30\r\n\r\n", QByteArray(30, 'x'), 100ms);
    server.drip("/slower", {}, "HTTP/1.1 200 OK\r\nContent-Length: 30\r\n\r\n" + QByteArray(30, 'x'), 50ms);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(readUrl(server.url("/slow"), target, {.largest = 1000, .deadline = 1s}),
              "Přenos nebyl dokončen");
    EXPECT_EQ(readUrl(server.url("/slower"), target, {.largest = 1000, .deadline = 1s}),
              "Server neposlal odpověď do 1 s");
    EXPECT_LT(clock.elapsed(), 5000);

    // The time that the announced body takes on the slowest line is added: 30 bytes at 10 a second. Where
    // the answer announces no length, the bound stands for it, as the installer's size asked beforehand.
    EXPECT_EQ(readUrl(server.url("/slow"), target, {.largest = 1000, .deadline = 1s, .slowestLine = 10}), "");
    EXPECT_EQ(QFileInfo(target).size(), 30);
    server.drip("/unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", QByteArray(30, 'x'), 100ms);
    EXPECT_EQ(readUrl(server.url("/unannounced"), target, {.largest = 30, .deadline = 1s, .slowestLine = 10}),
              "");
    EXPECT_EQ(QFileInfo(target).size(), 30);
}

TEST(SilentServer, IsToldAsFarAsTheConnectionCame)
{
    // A server that takes the connection and says nothing: over HTTP it sends no answer, over HTTPS it does
    // not even end the handshake of TLS.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    QObject::connect(&server, &QTcpServer::newConnection, [&] { held << server.nextPendingConnection(); });
    const QString address = "127.0.0.1:" + QString::number(server.serverPort()) + "/rok.txt";
    const QTemporaryDir folder;
    const QString target = folder.filePath("file");
    constexpr TransferLimits impatient{.largest = 1000, .deadline = 30s, .silence = 1s};
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(readUrl(QUrl("http://" + address), target, impatient), "Server neodpovídá: 1 s nic neposlal");
    EXPECT_EQ(readUrl(QUrl("https://" + address), target, impatient),
              "Server nedokončil navázání šifrovaného spojení (TLS) ani za 1 s");
    // Where the deadline comes first, it is the deadline that the user reads.
    EXPECT_EQ(readUrl(QUrl("https://" + address), target, {.largest = 1000, .deadline = 1s}),
              "Server nedokončil navázání šifrovaného spojení (TLS) do 1 s");
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(held.size(), 3);
}

TEST(SecureDownload, TrustsOnlyACertificateThatTheSystemTrusts)
{
    HttpServer server(HttpServer::Security::Tls);
    server.serve("/file", "secret");
    const QTemporaryDir folder;
    const QString target = folder.filePath("file");

    EXPECT_EQ(readUrl(server.url("/file"), target, roomy),
              "Certifikát serveru 127.0.0.1 nelze ověřit: server neposlal celý řetěz certifikátů, nebo "
              "certifikát nevydala autorita, které počítač důvěřuje.");
    EXPECT_FALSE(QFile::exists(target));
    const TrustedServer trusted(server);
    EXPECT_EQ(readUrl(server.url("/file"), target, roomy), "");
    EXPECT_EQ(contentOf(target), "secret");
    // A trusted certificate is still one for its own host only.
    QUrl byName = server.url("/file");
    byName.setHost("localhost");
    EXPECT_EQ(readUrl(byName, folder.filePath("by-name"), roomy),
              "Certifikát serveru localhost je vystaven pro jiný server (127.0.0.1).");
    EXPECT_FALSE(QFile::exists(folder.filePath("by-name")));
    // Over TLS too an answer may come in chunks or until the server closes the connection.
    server.serveRaw("/chunked",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nsec\r\n3\r\nret\r\n0\r\n\r\n");
    server.serveRaw("/closed", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nsecret");
    server.serveRaw("/cut", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nsec\r\n");
    for (const char* path : {"/chunked", "/closed"}) {
        EXPECT_EQ(readUrl(server.url(path), target, roomy), "") << path;
        EXPECT_EQ(contentOf(target), "secret") << path;
    }
    EXPECT_EQ(readUrl(server.url("/cut"), target, roomy), "Přenos nebyl dokončen");
}

TEST(SecureDownload, TellsACertificateThatFailsAsSuch)
{
    // Expired, or issued by an authority whose certificate the server leaves out: trusted, the same server
    // would be.
    const QTemporaryDir folder;
    const QString target = folder.filePath("file");
    HttpServer expired(HttpServer::Security::Tls, HttpServer::Certificate::Expired);
    HttpServer incomplete(HttpServer::Security::Tls, HttpServer::Certificate::WithoutItsIssuer);
    const TrustedServer trustsExpired(expired);
    const TrustedServer trustsRoot(incomplete);
    expired.serve("/file", "secret");
    incomplete.serve("/file", "secret");
    const QString yesterday = QDate::currentDate().addDays(-1).toString("dd.MM.yyyy");
    EXPECT_EQ(readUrl(expired.url("/file"), target, roomy), "Certifikát serveru 127.0.0.1 platil jen do "
                                                                + yesterday
                                                                + ". Zkontrolujte datum a čas počítače.");
    EXPECT_EQ(readUrlSize(incomplete.url("/file"), 30s).error,
              "Certifikát serveru 127.0.0.1 nelze ověřit: server neposlal celý řetěz certifikátů, nebo "
              "certifikát nevydala autorita, které počítač důvěřuje.");
    EXPECT_FALSE(QFile::exists(target));
}

TEST(SecureDownload, ABodyThatEndsWithTheCloseEndsWithTheNoticeOfTls)
{
    // The notice of TLS ends the body at once, though the server keeps TCP open; without it, a body that the
    // connection ends may have been cut short by anyone on the way.
    HttpServer server(HttpServer::Security::Tls);
    const TrustedServer trusted(server);
    const QTemporaryDir folder;
    const QString target = folder.filePath("file");
    const QByteArray untilClosed = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nsecret";
    const QByteArray cutChunks = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nsec\r\n";
    const QByteArray length = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsecret";
    using enum HttpServer::Close;
    const struct {
        QByteArray answer;
        HttpServer::Close close;
        const char* error;
    } cases[] = {
        {untilClosed, NoticeOnly, ""},
        {untilClosed, Cleanly, ""},
        {untilClosed, Reset, "Přenos nebyl dokončen"},
        {untilClosed, ResetAfterClose, ""},
        {untilClosed, WithoutNotice, "Přenos nebyl dokončen"},
        {cutChunks, NoticeOnly, "Přenos nebyl dokončen"},
        {length, WithoutNotice, ""},
        {length, Reset, ""},
    };
    for (int round = 0; round < 5; ++round) {
        for (const auto& c : cases) {
            server.serveRaw("/file", c.answer, c.close);
            QFile::remove(target);
            QElapsedTimer clock;
            clock.start();
            EXPECT_EQ(readUrl(server.url("/file"), target, roomy), c.error)
                << c.answer.left(40).data() << ' ' << int(c.close);
            // Nothing more can come: waiting for it would only hold the user.
            EXPECT_LT(clock.elapsed(), 5000) << c.answer.left(40).data() << ' ' << int(c.close);
            if (QString(c.error).isEmpty()) {
                EXPECT_EQ(contentOf(target), "secret");
            }
        }
    }
}

TEST(SecureDownload, TakesTheAlternativeNamesAloneWhereACertificateHasThem)
{
    // Its common name names 127.0.0.1, its alternative name another server: it is that server's.
    HttpServer server(HttpServer::Security::Tls, HttpServer::Certificate::NamedElsewhere);
    const TrustedServer trusted(server);
    server.serve("/file", "secret");
    const QTemporaryDir folder;
    const QString target = folder.filePath("file");
    EXPECT_EQ(readUrl(server.url("/file"), target, roomy),
              "Certifikát serveru 127.0.0.1 je vystaven pro jiný server (banka.example).");
    EXPECT_EQ(readUrlSize(server.url("/file"), 30s).error,
              "Certifikát serveru 127.0.0.1 je vystaven pro jiný server (banka.example).");
    EXPECT_FALSE(QFile::exists(target));
    // The request waits for the server to prove who it is, so this one was never asked.
    EXPECT_THAT(server.requests(), testing::IsEmpty());

    const struct {
        const char* commonName;
        const char* alternativeNames;
        const char* host;
        bool isIssued;
    } cases[] = {
        {"127.0.0.1", "DNS:banka.example", "127.0.0.1", false},
        {"127.0.0.1", "DNS:banka.example", "banka.example", true},
        {"127.0.0.1", "DNS:banka.example", "BANKA.Example.", true},
        {"banka.example", "DNS:www.banka.example", "banka.example", false},
        {"x", "DNS:jina.example,DNS:banka.example", "banka.example", true},
        // An address only as an address, a name only as a name.
        {"127.0.0.1", "IP:127.0.0.1", "127.0.0.1", true},
        {"127.0.0.1", "DNS:127.0.0.1", "127.0.0.1", false},
        {"127.0.0.1", "IP:127.0.0.2", "127.0.0.1", false},
        {"x", "IP:::1", "::1", true},
        // A wildcard stands for the first label and no more, below two labels of its own.
        {"x", "DNS:*.cnb.cz", "www.cnb.cz", true},
        {"x", "DNS:*.cnb.cz", "cnb.cz", false},
        {"x", "DNS:*.cnb.cz", "a.www.cnb.cz", false},
        {"x", "DNS:*.cz", "cnb.cz", false},
        {"x", "DNS:w*.cnb.cz", "www.cnb.cz", false},
        // Without names of servers the common name counts, which the socket asks of it.
        {"www.cnb.cz", "", "www.cnb.cz", true},
        {"www.cnb.cz", "email:kurzy@cnb.cz", "www.cnb.cz", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isIssuedFor(selfSignedCertificate(c.commonName, c.alternativeNames), c.host), c.isIssued)
            << c.alternativeNames << ' ' << c.host;
    }
}

TEST(SecureDownload, TellsAServerThatSpeaksNoTls)
{
    // A plain web server at the address of a secure one answers the handshake with a page of its own.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    const QTemporaryDir folder;
    EXPECT_EQ(readUrl(QUrl("https://127.0.0.1:" + QString::number(server.serverPort()) + "/rok.txt"),
                      folder.filePath("file"), roomy),
              "Se serverem se nepodařilo navázat šifrované spojení (TLS)");
}

TEST(SecureDownload, FollowsNoRedirectToPlainHttp)
{
    HttpServer plain;
    plain.serve("/file", "false");
    HttpServer server(HttpServer::Security::Tls);
    server.serveRaw("/file", "HTTP/1.1 302 Found\r\nLocation: " + plain.url("/file").toEncoded()
                                 + "\r\nContent-Length: 0\r\n\r\n");
    const TrustedServer trusted(server);
    const QTemporaryDir folder;
    const QString target = folder.filePath("file");

    EXPECT_EQ(readUrl(server.url("/file"), target, roomy), "Nepodařilo se otevřít soubor");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_THAT(plain.requests(), testing::IsEmpty());
}

TEST(SecureDownload, AnAddressWithoutItsSchemeIsAskedOverHttps)
{
    EXPECT_EQ(downloadAddress(" www.cnb.cz/cs/rok.txt?rok=2026").toString(),
              "https://www.cnb.cz/cs/rok.txt?rok=2026");
    EXPECT_EQ(downloadAddress("http://127.0.0.1:8080/a").toString(), "http://127.0.0.1:8080/a");
    EXPECT_EQ(downloadAddress("HTTPS://aktualizace.example/").toString(), "https://aktualizace.example/");
}

} // namespace
} // namespace zepo
