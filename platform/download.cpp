#include "platform/download.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QKeyEvent>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zepo {
namespace {

/// Redirects followed before the server is taken to redirect without end.
constexpr int mostRedirects = 20;
/// The longest head of an answer, and the longest line of a chunked body's framing.
constexpr qsizetype longestHead = 64 << 10;
constexpr qsizetype longestLine = 4 << 10;
/// What the socket holds at most between two reads.
constexpr qint64 socketBuffer = 256 << 10;

/// The data of a body sent in chunks, taken out of their framing as the bytes come. Every byte of the
/// framing must read as the protocol writes it: a size that is no hexadecimal number, or a chunk not
/// followed by its line end, damages the body; it ends only with the last chunk and its trailer.
class ChunkedBody {
public:
    /// Takes what it can of `raw` and gives the data in it.
    QByteArray take(QByteArray& raw)
    {
        QByteArray data;
        while (m_state != State::Ended && m_state != State::Damaged && !raw.isEmpty()) {
            if (m_state == State::Data) {
                const qsizetype part = qsizetype(std::min<qint64>(m_left, raw.size()));
                data += raw.left(part);
                raw.remove(0, part);
                m_left -= part;
                if (m_left == 0)
                    m_state = State::DataEnd;
                continue;
            }
            const std::optional<QByteArray> line = takeLine(raw);
            if (!line)
                break;
            if (m_state == State::Size)
                readSize(*line);
            else if (m_state == State::DataEnd)
                m_state = line->isEmpty() ? State::Size : State::Damaged;
            else if (line->isEmpty())
                m_state = State::Ended;
        }
        return data;
    }

    bool hasEnded() const { return m_state == State::Ended; }
    bool isDamaged() const { return m_state == State::Damaged; }

private:
    enum class State { Size, Data, DataEnd, Trailer, Ended, Damaged };

    /// A whole line without its end, CRLF or a bare LF; none while it is still coming.
    std::optional<QByteArray> takeLine(QByteArray& raw)
    {
        // A line too long is damage however its bytes come: whole or still coming.
        const qsizetype end = raw.indexOf('\n');
        if (end > longestLine || (end < 0 && raw.size() > longestLine)) {
            m_state = State::Damaged;
            return std::nullopt;
        }
        if (end < 0)
            return std::nullopt;
        QByteArray line = raw.left(end);
        raw.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    }

    void readSize(const QByteArray& line)
    {
        // An extension after a semicolon is passed over, as the protocol allows.
        const qsizetype extension = line.indexOf(';');
        const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
        const bool isHex =
            !digits.isEmpty() && digits.size() <= 15 && std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) != 0;
            });
        if (!isHex) {
            m_state = State::Damaged;
            return;
        }
        m_left = digits.toLongLong(nullptr, 16);
        m_state = m_left == 0 ? State::Trailer : State::Data;
    }

    State m_state = State::Size;
    qint64 m_left = 0;
};

/// How the body of an answer ends.
enum class Framing { Length, Chunked, UntilClosed };

/// The head of an answer: its status and its fields, named in lower case.
struct Head {
    int status = 0;
    QHash<QByteArray, QByteArray> fields;
};

/// Whether `text` is a name of a field as the protocol writes one: no blank, no separator.
bool isToken(const QByteArray& text)
{
    static constexpr std::string_view marks = "!#$%&'*+-.^_`|~";
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || marks.find(c) != std::string_view::npos;
    });
}

bool isDigits(const QByteArray& text)
{
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Whether the codings of a body, as its head lists them, pack it: "identity" is none, and a list, also one
/// of fields given twice, may have empty places.
bool isPacked(const QByteArray& codings)
{
    return std::ranges::any_of(codings.split(','), [](const QByteArray& coding) {
        const QByteArray name = coding.trimmed().toLower();
        return !name.isEmpty() && name != "identity";
    });
}

/// The head in `text`, the lines before the empty one; none if it does not read as one.
std::optional<Head> readHead(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    const QList<QByteArray> statusLine = lines.value(0).split(' ');
    const QByteArray status = statusLine.value(1);
    if (!statusLine.value(0).startsWith("HTTP/1.") || status.size() != 3 || !isDigits(status))
        return std::nullopt;
    Head head{.status = status.toInt()};
    QByteArray last;
    for (const QByteArray& line : lines.mid(1)) {
        // A line that begins with a blank goes on with the field before it, and its fold reads as a blank.
        // Before the first field it goes on with nothing.
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (last.isEmpty())
                return std::nullopt;
            QByteArray& field = head.fields[last];
            field = (field + ' ' + line.trimmed()).trimmed();
            continue;
        }
        // A name with a blank before its colon could be read as another field than the one meant.
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.left(colon)))
            return std::nullopt;
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        QByteArray& field = head.fields[name];
        field = field.isEmpty() ? value : field + ", " + value;
        last = name;
    }
    return head;
}

/// How a connection ended, as far as it tells.
enum class End {
    Open,
    /// TLS said that the server ends it.
    Notified,
    /// TCP ended it as the server closed its side.
    Closed,
    /// It broke off: reset, or ended by TCP where TLS should have ended it.
    Broken,
};

/// A descriptor of its own of a connection's socket, so that what became of the connection can still be asked
/// after the socket has let go of it. It keeps the connection open no longer than it is itself kept.
class HeldConnection {
public:
    HeldConnection() = default;
    HeldConnection(const HeldConnection&) = delete;
    HeldConnection& operator=(const HeldConnection&) = delete;
    ~HeldConnection() { release(); }

    void hold(qintptr descriptor)
    {
        release();
        if (descriptor >= 0)
            m_descriptor = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
    }

    void release()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }

    /// Whether the server closed its side of the connection after its last byte, before anything reset it.
    /// TCP takes the close only once every byte before it has come, so a reset after it cuts nothing off:
    /// it ends the connection's state, but leaves the error that the kernel gives to a reset of a connection
    /// that the server had closed, EPIPE, where a reset before the close gives ECONNRESET, which the
    /// socket's read has taken by now. The same bytes and close so get one answer, whether a reset comes
    /// before the socket has read them or after.
    bool isClosedByPeer() const
    {
        tcp_info info{};
        socklen_t size = sizeof info;
        if (m_descriptor < 0 || ::getsockopt(m_descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
            return false;
        if (info.tcpi_state == TCP_CLOSE_WAIT)
            return true;
        int error = 0;
        socklen_t errorSize = sizeof error;
        return info.tcpi_state == TCP_CLOSE
               && ::getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &errorSize) == 0 && error == EPIPE;
    }

    /// Whether `descriptor` still is this connection, not closed or by now another file.
    bool isHeldBy(qintptr descriptor) const
    {
        struct stat held {};
        struct stat other {};
        return m_descriptor >= 0 && descriptor >= 0 && ::fstat(m_descriptor, &held) == 0
               && ::fstat(int(descriptor), &other) == 0 && held.st_dev == other.st_dev
               && held.st_ino == other.st_ino;
    }

private:
    int m_descriptor = -1;
};

/// The servers that a certificate names: its alternative names of servers, or its common names where it has
/// none.
QStringList serverNamesOf(const QSslCertificate& certificate)
{
    const auto alternative = certificate.subjectAlternativeNames();
    QStringList names = alternative.values(QSsl::DnsEntry) + alternative.values(QSsl::IpAddressEntry);
    return names.isEmpty() ? certificate.subjectInfo(QSslCertificate::CommonName) : names;
}

/// Whether the name `pattern` of a certificate names the server `host`, both in ASCII: alike but for case
/// and a final dot, or a pattern whose first label is a wildcard, which stands for the first label of the
/// host and no more, below at least two labels of its own.
bool namesHost(QString pattern, QString host)
{
    for (QString* name : {&pattern, &host}) {
        *name = name->toLower();
        if (name->endsWith(u'.'))
            name->chop(1);
    }
    if (pattern == host)
        return true;
    if (!pattern.startsWith(u"*.") || pattern.count(u'.') < 2)
        return false;
    const QStringView below = QStringView(pattern).mid(1);
    return host.endsWith(below) && host.size() > below.size()
           && !host.left(host.size() - below.size()).contains(u'.');
}

/// What the user reads of a certificate issued for other servers than `host`.
QString issuedForAnother(const QSslCertificate& certificate, const QString& host)
{
    const QStringList names = serverNamesOf(certificate);
    return "Certifikát serveru " + host + " je vystaven pro jiný server"
           + (names.isEmpty() ? QString() : " (" + names.join(", ") + ')') + '.';
}

/// Seconds as the user reads them: "30 s".
QString seconds(std::chrono::milliseconds time)
{
    return QString::number((time.count() + 999) / 1000) + " s";
}

/// What the user reads of a server that said nothing for `time`, or whose answer did not begin by the
/// deadline `time`, as far as the connection came.
QString stalledServer(bool isSilent, bool connected, bool handshakeEnded, std::chrono::milliseconds time)
{
    const QString within = (isSilent ? " ani za " : " do ") + seconds(time);
    if (!connected)
        return "Spojení se serverem nevzniklo" + within;
    if (!handshakeEnded)
        return "Server nedokončil navázání šifrovaného spojení (TLS)" + within;
    if (isSilent)
        return "Server neodpovídá: " + seconds(time) + " nic neposlal";
    return "Server neposlal odpověď" + within;
}

/// The first of `errors` in the order in which the user can best mend them, told for the user; empty when
/// none of them is of the certificate.
QString describeCertificateErrors(const QList<QSslError>& errors, const QString& host)
{
    using enum QSslError::SslError;
    const auto first = [&](std::initializer_list<QSslError::SslError> kinds) -> const QSslError* {
        const auto found = std::ranges::find_if(errors, [&](const QSslError& error) {
            return std::ranges::find(kinds, error.error()) != kinds.end();
        });
        return found == errors.end() ? nullptr : &*found;
    };
    const QString server = "Certifikát serveru " + host;
    const QString clock = " Zkontrolujte datum a čas počítače.";
    const auto day = [](const QDateTime& moment) {
        return moment.toLocalTime().date().toString("dd.MM.yyyy");
    };
    if (const QSslError* error = first({CertificateNotYetValid}))
        return server + " platí až od " + day(error->certificate().effectiveDate()) + '.' + clock;
    if (const QSslError* error = first({CertificateExpired}))
        return server + " platil jen do " + day(error->certificate().expiryDate()) + '.' + clock;
    if (const QSslError* error = first({HostNameMismatch}))
        return issuedForAnother(error->certificate(), host);
    if (first({UnableToGetIssuerCertificate, UnableToGetLocalIssuerCertificate,
               UnableToVerifyFirstCertificate, SelfSignedCertificate, SelfSignedCertificateInChain,
               CertificateUntrusted, CertificateRejected, InvalidCaCertificate, PathLengthExceeded,
               InvalidPurpose}))
        return server
               + " nelze ověřit: server neposlal celý řetěz certifikátů, nebo certifikát nevydala "
                 "autorita, které počítač důvěřuje.";
    if (first({CertificateRevoked}))
        return server + " byl odvolán.";
    if (errors.isEmpty())
        return {};
    return server + " není platný.";
}

/// Where a head ends: the length of its status line and fields with their line ends, and where the body
/// begins after the empty line.
struct HeadEnd {
    qsizetype fields = 0;
    qsizetype body = 0;
};

/// The end of the head that `raw` begins with, its empty line ending in CRLF or a bare LF as every other line
/// of it may; none while it is still coming. The lines that begin before `scanned` are known to be not empty.
std::optional<HeadEnd> findHeadEnd(const QByteArray& raw, qsizetype scanned)
{
    qsizetype start = scanned == 0 ? 0 : raw.lastIndexOf('\n', scanned - 1) + 1;
    for (qsizetype end = raw.indexOf('\n', start); end >= 0; end = raw.indexOf('\n', start)) {
        if (end == start || (end == start + 1 && raw[start] == '\r'))
            return HeadEnd{.fields = start, .body = end + 1};
        start = end + 1;
    }
    return std::nullopt;
}

/// One GET, read step by step from a nested event loop over a connection of its own, which it closes.
/// Redirects are followed on new connections.
class Transfer : public QObject {
public:
    Transfer(const QUrl& url, const TransferLimits& limits)
        : m_url(url),
          m_deadline(limits.deadline),
          m_slowestLine(limits.slowestLine),
          m_silenceTime(limits.silence)
    {
        QCoreApplication::instance()->installEventFilter(this);
        m_clock.start();
        for (QTimer* timer : {&m_timer, &m_silence}) {
            timer->setSingleShot(true);
            timer->setTimerType(Qt::CoarseTimer);
            // As if the line went dead: what has come so far is all there is.
            connect(timer, &QTimer::timeout, this, [this, timer] {
                m_timedOut = true;
                if (m_socket) {
                    const bool connected = m_socket->state() == QAbstractSocket::ConnectedState;
                    const bool handshakeEnded = m_url.scheme() != "https" || m_socket->isEncrypted();
                    const bool isSilent = timer == &m_silence;
                    m_stalled = stalledServer(isSilent, connected, handshakeEnded,
                                              isSilent ? m_silenceTime : m_deadline);
                    m_socket->abort();
                }
                m_loop.quit();
            });
        }
        m_timer.start(m_deadline);
        m_silence.start(m_silenceTime);
    }

    /// Waits for the head of the file's answer. Gives an empty text when it came, else why not.
    QString awaitAnswer()
    {
        for (int redirects = 0;; ++redirects) {
            if (m_url.scheme() != "http" && m_url.scheme() != "https")
                return "Nepodařilo se otevřít soubor";
            if (redirects > mostRedirects)
                return redirectLoop;
            open();
            const std::optional<Head> head = awaitHead();
            if (m_cancelled)
                return "Přenos byl přerušen";
            if (!head) {
                if (const QString problem = certificateProblem(); !problem.isEmpty())
                    return problem;
                if (m_timedOut && !m_stalled.isEmpty())
                    return m_stalled;
                if (!m_headProblem.isEmpty())
                    return m_headProblem;
                if (isOffline())
                    return "Nepodařilo se otevřít internetové spojení";
                if (m_socket->error() == QAbstractSocket::SslHandshakeFailedError)
                    return "Se serverem se nepodařilo navázat šifrované spojení (TLS)";
                return "Nepodařilo se otevřít soubor";
            }
            // A proxy that passes the file on as it got it may say that it is a copy.
            if (head->status == 200 || head->status == 203)
                return frame(*head);
            if (head->status / 100 != 3)
                return errorAnswer;
            const QUrl target = m_url.resolved(QUrl::fromEncoded(head->fields.value("location")));
            // A redirect that is not followed, to plain HTTP from HTTPS say, is no page of the server's.
            const bool isFollowed = QList{301, 302, 303, 307, 308}.contains(head->status)
                                    && head->fields.contains("location") && target.isValid()
                                    && !(m_url.scheme() == "https" && target.scheme() != "https");
            if (!isFollowed)
                return "Nepodařilo se otevřít soubor";
            m_url = target;
        }
    }

    /// The length of the body that the head announces, if it does.
    std::optional<qint64> announcedLength() const { return m_announced; }

    /// Gives the body the time that `bytes` take on the slowest line.
    void allowFor(qint64 bytes)
    {
        if (m_slowestLine <= 0 || !m_timer.isActive())
            return;
        const qint64 onTheLine = bytes / m_slowestLine * 1000 + bytes % m_slowestLine * 1000 / m_slowestLine;
        const qint64 left = m_deadline.count() + onTheLine - m_clock.elapsed();
        m_timer.start(
            std::chrono::milliseconds(std::clamp<qint64>(left, 0, std::numeric_limits<int>::max())));
    }

    /// The answer ended as the protocol ends it: not broken off, damaged, timed out or cancelled.
    bool hasEnded() const { return m_hasEnded && !m_cancelled && !m_timedOut; }

    /// Empty at the end of the body, after a failure and after Esc.
    QByteArray nextChunk()
    {
        for (;;) {
            const QByteArray data = takeBody();
            if (!data.isEmpty() || m_hasEnded || m_chunks.isDamaged())
                return data;
            if (isClosed()) {
                // Only a body that no length or chunk frames ends as the connection does, and only as the
                // server closes it: over TLS by saying so, over plain TCP by its end, not by a reset.
                const End clean = m_url.scheme() == "https" ? End::Notified : End::Closed;
                m_hasEnded = m_framing == Framing::UntilClosed && !m_timedOut && m_end == clean;
                return {};
            }
            if (!readMore())
                return {};
        }
    }

    bool isCancelled() const { return m_cancelled; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (isKey && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_cancelled = true;
            m_loop.quit();
        }
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return event->isInputEvent() || event->type() == QEvent::Shortcut;
    }

private:
    void open()
    {
        m_raw.clear();
        m_connection.release();
        m_end = End::Open;
        m_socket = std::make_unique<QSslSocket>();
        m_socket->setReadBufferSize(socketBuffer);
        connect(m_socket.get(), &QSslSocket::readyRead, &m_loop, &QEventLoop::quit);
        connect(m_socket.get(), &QSslSocket::disconnected, &m_loop, &QEventLoop::quit);
        connect(m_socket.get(), &QSslSocket::errorOccurred, &m_loop, &QEventLoop::quit);
        connect(m_socket.get(), &QSslSocket::connected, this,
                [this] { m_connection.hold(m_socket->socketDescriptor()); });
        connect(m_socket.get(), &QSslSocket::errorOccurred, this, &Transfer::noteEnd);
        const bool isSecure = m_url.scheme() == "https";
        const quint16 port = quint16(m_url.port(isSecure ? 443 : 80));
        const QString host = m_url.host(QUrl::FullyEncoded);
        const QString hostField = (host.contains(':') ? '[' + host + ']' : host)
                                  + (m_url.port() < 0 ? QString() : ':' + QString::number(port));
        QByteArray path = m_url.path(QUrl::FullyEncoded).toLatin1();
        if (path.isEmpty())
            path = "/";
        if (m_url.hasQuery())
            path += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
        // A compressed body could not be compared with its announced length.
        const QByteArray request =
            "GET " + path + " HTTP/1.1\r\nHost: " + hostField.toLatin1()
            + "\r\nUser-Agent: Zepo9\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
        if (!isSecure) {
            // The socket queues the request until it is connected.
            m_socket->connectToHost(host, port);
            m_socket->write(request);
            return;
        }
        // Over TLS the request waits for the server to prove who it is.
        connect(m_socket.get(), &QSslSocket::encrypted, this, [this, request] {
            if (!isIssuedFor(m_socket->peerCertificate(), m_url.host())) {
                m_identityProblem = issuedForAnother(m_socket->peerCertificate(), m_url.host());
                m_loop.quit();
                return;
            }
            m_socket->write(request);
        });
        m_socket->connectToHostEncrypted(host, port);
    }

    /// The head of the final answer, past any interim ones.
    std::optional<Head> awaitHead()
    {
        for (qsizetype scanned = 0;;) {
            const std::optional<HeadEnd> end = findHeadEnd(m_raw, scanned);
            // However its bytes come, a head is too long when it is: at once, or in pieces still coming.
            if (end ? end->fields > longestHead : m_raw.size() >= longestHead + 2) {
                m_headProblem = longHead;
                return std::nullopt;
            }
            if (end) {
                QByteArray text = m_raw.left(end->fields);
                m_raw.remove(0, end->body);
                scanned = 0;
                // The line end of the last field, which `readHead` would take for an empty line.
                if (text.endsWith('\n'))
                    text.chop(1);
                std::optional<Head> head = readHead(text);
                // No other protocol was asked for, so a switch to one is no answer of this one.
                if (head && head->status == 101)
                    return std::nullopt;
                if (!head || head->status < 100 || head->status >= 200)
                    return head;
                continue;
            }
            scanned = m_raw.size();
            if (isClosed() || !readMore())
                return std::nullopt;
        }
    }

    /// How the body of the file's answer ends; an empty text when the head tells it.
    QString frame(const Head& head)
    {
        // The request asks for the file unpacked; what a server packs all the same is not the file.
        if (isPacked(head.fields.value("content-encoding")))
            return packedAnswer;
        // Chunks are the only transfer coding read: a body packed on the way would be stored packed. Both a
        // length and chunks leave it open where the body ends.
        if (head.fields.contains("transfer-encoding")) {
            if (head.fields.value("transfer-encoding").trimmed().toLower() != "chunked"
                || head.fields.contains("content-length"))
                return "Nepodařilo se otevřít soubor";
            m_framing = Framing::Chunked;
            return {};
        }
        if (!head.fields.contains("content-length")) {
            m_framing = Framing::UntilClosed;
            return {};
        }
        // A length given twice must be given alike.
        QList<QByteArray> lengths = head.fields.value("content-length").split(',');
        bool isNumber = !lengths.isEmpty();
        for (QByteArray& length : lengths) {
            length = length.trimmed();
            isNumber = isNumber && length.size() <= 18 && length == lengths.front() && isDigits(length);
        }
        if (!isNumber)
            return "Nepodařilo se otevřít soubor";
        m_framing = Framing::Length;
        m_announced = lengths.front().toLongLong();
        m_left = *m_announced;
        return {};
    }

    /// The body's data that has come, out of its framing.
    QByteArray takeBody()
    {
        if (m_framing == Framing::Chunked) {
            QByteArray data = m_chunks.take(m_raw);
            m_hasEnded = m_chunks.hasEnded();
            return data;
        }
        if (m_framing == Framing::UntilClosed)
            return std::exchange(m_raw, {});
        const qsizetype part = qsizetype(std::min<qint64>(m_left, m_raw.size()));
        const QByteArray data = m_raw.left(part);
        m_raw.clear();
        m_left -= part;
        m_hasEnded = m_left == 0;
        return data;
    }

    /// Whether no more bytes can come: the connection is closed, or TLS ended it while TCP stays open.
    bool isClosed() const
    {
        return (m_socket->state() == QAbstractSocket::UnconnectedState || m_end == End::Notified)
               && m_socket->bytesAvailable() == 0;
    }

    /// How the server ended the connection, told as it happens, while the state of the connection is still
    /// there to be asked.
    void noteEnd(QAbstractSocket::SocketError error)
    {
        if (error != QAbstractSocket::RemoteHostClosedError || m_end != End::Open)
            return;
        // The socket lets go of the connection when TCP ends it, before it tells so; TLS ends it with the
        // connection still in the socket's hands.
        if (m_socket->isEncrypted() && m_connection.isHeldBy(m_socket->socketDescriptor()))
            m_end = End::Notified;
        else
            m_end = m_connection.isClosedByPeer() ? End::Closed : End::Broken;
    }

    /// What the failed handshake of TLS tells of the server's certificate; empty when it failed otherwise.
    QString certificateProblem() const
    {
        if (!m_identityProblem.isEmpty())
            return m_identityProblem;
        if (m_socket->error() != QAbstractSocket::SslHandshakeFailedError)
            return {};
        return describeCertificateErrors(m_socket->sslHandshakeErrors(), m_url.host());
    }

    bool isOffline() const
    {
        using enum QAbstractSocket::SocketError;
        return QList{HostNotFoundError, NetworkError, ProxyNotFoundError, ProxyConnectionRefusedError}
            .contains(m_socket->error());
    }

    /// Waits for more bytes unless they are there; false when none can come.
    bool readMore()
    {
        if (m_cancelled || m_timedOut)
            return false;
        if (m_socket->bytesAvailable() == 0 && !isClosed())
            m_loop.exec();
        if (!m_identityProblem.isEmpty())
            m_socket->abort();
        if (m_cancelled || m_timedOut || !m_identityProblem.isEmpty())
            return false;
        const QByteArray bytes = m_socket->readAll();
        if (!bytes.isEmpty())
            m_silence.start(m_silenceTime);
        m_raw += bytes;
        return true;
    }

    QUrl m_url;
    std::chrono::milliseconds m_deadline;
    qint64 m_slowestLine;
    std::chrono::milliseconds m_silenceTime;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QTimer m_silence;
    QEventLoop m_loop;
    std::unique_ptr<QSslSocket> m_socket;
    HeldConnection m_connection;
    End m_end = End::Open;
    /// What has come and is not read yet.
    QByteArray m_raw;
    Framing m_framing = Framing::UntilClosed;
    std::optional<qint64> m_announced;
    /// What is left of a body of an announced length.
    qint64 m_left = 0;
    ChunkedBody m_chunks;
    bool m_hasEnded = false;
    bool m_cancelled = false;
    bool m_timedOut = false;
    /// How far a server that fell silent or came late had come, for the user.
    QString m_stalled;
    /// Why the head that came is none, for the user; empty where it did not say.
    QString m_headProblem;
    /// A certificate that the socket took, though it names other servers than this one.
    QString m_identityProblem;
};

} // namespace

Transferred download(const QUrl& url, const QString& outputFile, const TransferLimits& limits,
                     const DownloadProgress& progress)
{
    Transfer transfer(url, limits);
    if (const QString error = transfer.awaitAnswer(); !error.isEmpty())
        return {error, transfer.isCancelled()};
    const std::optional<qint64> announced = transfer.announcedLength();
    if (announced && *announced > limits.largest)
        return {tooLargeAnswer};
    const qint64 size = announced.value_or(limits.largest);
    transfer.allowFor(size);

    QFile file(outputFile);
    if (outputFile.isEmpty() || !file.open(QIODevice::WriteOnly))
        return {"Chyba přenosu"};

    qint64 bytesRead = 0;
    bool isWritten = true;
    for (QByteArray chunk = transfer.nextChunk(); !chunk.isEmpty(); chunk = transfer.nextChunk()) {
        // An announced length keeps the body within the bound; a body of no announced length ends at it.
        if (bytesRead + chunk.size() > limits.largest)
            return {tooLargeAnswer};
        if (file.write(chunk) != chunk.size()) {
            isWritten = false;
            break;
        }
        bytesRead += chunk.size();
        if (progress)
            progress(bytesRead, size);
    }
    const bool isWhole =
        isWritten && file.flush() && transfer.hasEnded() && (!announced || bytesRead == *announced);
    if (isWhole)
        return {};
    return {"Přenos nebyl dokončen", transfer.isCancelled()};
}

QString readUrl(const QUrl& url, const QString& outputFile, const TransferLimits& limits,
                const DownloadProgress& progress)
{
    return download(url, outputFile, limits, progress).error;
}

UrlSize readUrlSize(const QUrl& url, std::chrono::milliseconds deadline)
{
    Transfer transfer(url, {.deadline = deadline});
    if (const QString error = transfer.awaitAnswer(); !error.isEmpty())
        return {0, error};
    const std::optional<qint64> announced = transfer.announcedLength();
    if (!announced)
        return {0, "Nepodařilo se zjistit informace o souboru"};
    return {*announced, {}};
}

bool isIssuedFor(const QSslCertificate& certificate, const QString& host)
{
    const auto alternative = certificate.subjectAlternativeNames();
    const QStringList names = alternative.values(QSsl::DnsEntry);
    const QStringList addresses = alternative.values(QSsl::IpAddressEntry);
    if (names.isEmpty() && addresses.isEmpty())
        return true;
    if (const QHostAddress address(host); !address.isNull()) {
        return std::ranges::any_of(addresses, [&](const QString& listed) {
            return QHostAddress(listed).isEqual(address, QHostAddress::StrictConversion);
        });
    }
    const QString ascii = QString::fromLatin1(QUrl::toAce(host));
    return std::ranges::any_of(names, [&](const QString& name) { return namesHost(name, ascii); });
}

QUrl downloadAddress(const QString& setting)
{
    const QString address = setting.trimmed();
    const bool hasScheme = address.startsWith("https://", Qt::CaseInsensitive)
                           || address.startsWith("http://", Qt::CaseInsensitive);
    return QUrl(hasScheme ? address : "https://" + address);
}

} // namespace zepo
