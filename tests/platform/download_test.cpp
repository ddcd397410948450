#include "platform/download.h"
#include "tests/support/files.h"
#include "tests/support/http_server.h"

#include <QTemporaryDir>

namespace zepo {
namespace {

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
    EXPECT_EQ(readUrl(server.url("/old"), target,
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
    EXPECT_EQ(readUrlSize(server.url("/big")).bytes, 12'345'678);
}

TEST_F(Download, NamesEveryFailure)
{
    server.serveRaw("/unmeasured", "HTTP/1.1 200 OK\r\n\r\nabc");
    server.serveRaw("/dropped", "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nabc");
    server.serve("/whole", "abc");

    EXPECT_EQ(readUrl(QUrl("http://127.0.0.1:1/"), target), "Nepodařilo se otevřít soubor");
    EXPECT_EQ(readUrl(QUrl("file:///etc/passwd"), target), "Nepodařilo se otevřít soubor");
    EXPECT_EQ(readUrl(server.url("/unmeasured"), target), "Nepodařilo se zjistit informace o souboru");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(readUrl(server.url("/dropped"), target), "Přenos nebyl dokončen");
    EXPECT_EQ(readUrl(server.url("/whole"), {}), "Chyba přenosu");
}

TEST_F(Download, EscapeCancels)
{
    server.serve("/file", QByteArray(1'000'000, 'x'));
    QWidget window;
    const auto pressEscape = [&](auto...) { QTest::keyClick(&window, Qt::Key_Escape); };

    EXPECT_EQ(readUrl(server.url("/file"), target, pressEscape), "Přenos nebyl dokončen");
    QTimer::singleShot(0, pressEscape);
    EXPECT_EQ(readUrl(server.url("/file"), target), "Přenos byl přerušen");
}

} // namespace
} // namespace zepo
