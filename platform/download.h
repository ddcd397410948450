#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QSslCertificate;
class QUrl;

/// Downloads over HTTP and HTTPS. They follow redirects, never from HTTPS to HTTP, and never use a cache.
/// While one runs, windows are repainted but take no input, except that Esc cancels it. Network trouble is
/// never an exception: it is a text for the user. Only an answer "200 OK" is taken as the file, or its
/// copy that a proxy passes on as "203 Non-Authoritative Information".
namespace zepo {

using DownloadProgress = std::function<void(qint64 bytesRead, qint64 size)>;

/// How much one transfer may bring, and for how long.
struct TransferLimits {
    /// The longest body that is read, whether the server announces its length or not. A server that
    /// announces more is refused before anything is written.
    qint64 largest = 0;
    /// For the whole transfer, from the request to the last byte, however steadily the bytes come. Past it
    /// the transfer fails as a lost connection does.
    std::chrono::milliseconds deadline{0};
    /// Bytes a second of the slowest line that must still get the file: where set, the deadline grows by the
    /// time that the announced body takes on such a line, or a body of `largest` where none is announced.
    qint64 slowestLine = 0;
    /// The longest wait for a byte. Past it the transfer fails as a lost connection does, and before the head
    /// has come the user is told that the server is silent.
    std::chrono::milliseconds silence{30'000};
};

/// What a transfer tells of an answer longer than its bound.
inline const QString tooLargeAnswer = QStringLiteral("Server posílá větší soubor, než jaký se očekává");
/// What a transfer tells of an answer other than "200 OK", such as "404 Not Found": the server is there, the
/// file is not.
inline const QString errorAnswer = QStringLiteral("Server místo souboru odpověděl chybou");

/// What a transfer tells of an answer packed by a content coding, gzip say, though the request asked for the
/// file as it is: its bytes are not the file's.
inline const QString packedAnswer =
    QStringLiteral("Server posílá soubor zabalený, ačkoli program žádá nezabalený");

/// What a transfer tells of a server that redirects the request again and again, or in a circle.
inline const QString redirectLoop = QStringLiteral("Server přesměrovává dotaz stále dál a soubor nepošle");

/// What a transfer tells of a head of an answer longer than any server writes.
inline const QString longHead = QStringLiteral("Server posílá hlavičku odpovědi delší než 64 kB");

struct Transferred {
    /// Empty when the whole body is there.
    QString error;
    /// Esc stopped the transfer; `error` tells how far it had come.
    bool cancelled = false;
};

/// Fetches `url` into `outputFile`, in HTTP/1.1 over a connection of its own. The body is whole when as many
/// bytes came as the server announced; when an answer in chunks brought its last chunk, every chunk's
/// framing read as the protocol writes it; or, where neither frames the body, when the server closed the
/// connection, which is how such a body ends: over HTTPS by the notice of TLS, which ends it at once, over
/// HTTP by closing TCP, not by a reset before that close. A head that leaves it open where the body ends or
/// how it is coded (a length and chunks at once, a transfer coding other than chunks, a field name with a
/// blank) is refused before anything is written, and so is a head longer than 64 kB, however its bytes
/// come; a field folded onto a further line is read with a blank for the fold. A certificate that fails is
/// told as such, and so is one that names the server by its common name only, where its alternative names,
/// which alone count when there are any, name other servers. A server that says nothing for a while, or
/// whose answer does not begin by the deadline, is told so, as far as the connection came. `progress` is
/// told the bytes read and the announced length, or `largest` where there is none.
[[nodiscard]] Transferred download(const QUrl& url, const QString& outputFile, const TransferLimits& limits,
                                   const DownloadProgress& progress = {});

/// The same, for a caller to which a cancelled transfer is one more failure.
[[nodiscard]] QString readUrl(const QUrl& url, const QString& outputFile, const TransferLimits& limits,
                              const DownloadProgress& progress = {});

struct UrlSize {
    qint64 bytes = 0;
    QString error;
};

/// The size that the server announces; nothing is fetched. An answer without its length is an error.
[[nodiscard]] UrlSize readUrlSize(const QUrl& url, std::chrono::milliseconds deadline);

/// Whether `certificate` is issued for the server `host`, as far as its alternative names tell: a certificate
/// with alternative names of servers is issued for them alone, whatever its common name says. A name is the
/// host's but for case and a final dot, or a wildcard for the host's first label below at least two labels
/// of its own (`*.cnb.cz`); an address is the host's only where the host is that address. Of a certificate
/// with no such names the socket asks the common name.
bool isIssuedFor(const QSslCertificate& certificate, const QString& host);

/// An address of a site that the program fetches from, as a setting gives it: HTTPS unless the setting
/// itself names the scheme.
QUrl downloadAddress(const QString& setting);

} // namespace zepo
