/*
 * Serves IPP over a local socket so that tests can print and list printers without a real spooler.
 * One thread accepts connections and gives each its own thread, which answers requests until the
 * client hangs up or the spooler is destroyed. Jobs taken on those threads gather in one list
 * under a mutex, and jobs() hands out a copy. Printing arrives either as one request with the
 * document in it or as a job created first and filled by later requests. CUPS_SERVER must name the
 * socket before the object is constructed.
 */
#include "tests/report/fake_spooler.h"

#include <QFile>

#include <cstring>
#include <cups/cups.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zepo {

namespace {

// The longest a thread sleeps before it looks at m_stopping again, and so roughly the delay that
// an idle connection adds to destruction.
constexpr int waitMs = 50;

// Adds one printer's attributes to the answer. The separator comes first, since a list of printers
// has one attribute group for each and the client could not tell them apart otherwise.
void addPrinter(ipp_t* response, const FakeSpooler::Queue& queue)
{
    const QByteArray name = queue.name.toUtf8();
    // The queue's name is the last part of the path, which is where queueOf looks for it in later
    // requests.
    const QByteArray uri = "ipp://localhost/printers/" + name;
    ippAddSeparator(response);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, name.constData());
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uri.constData());
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "file:///dev/null");
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, name.constData());
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-location", nullptr,
                 queue.location.toUtf8().constData());
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-make-and-model", nullptr,
                 "Local Raw Printer");
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", nullptr, "none");
    ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", queue.acceptingJobs ? 1 : 0);
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
    ippAddRange(response, IPP_TAG_PRINTER, "copies-supported", 1, 99);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported", nullptr,
                 "application/pdf");
}

// Reads what is left of the request's body. httpRead2 gives 0 at the end and a negative number on
// failure; both end the loop, so a broken transfer yields the bytes received so far.
QByteArray readDocument(http_t* http)
{
    QByteArray document;
    char buffer[8192];
    for (ssize_t read = 0; (read = httpRead2(http, buffer, sizeof buffer)) > 0;)
        document.append(buffer, read);
    return document;
}

/// An IPP answer, or without one a word of text: a length of 0 would make the body chunked.
bool respond(http_t* http, http_status_t status, ipp_t* response)
{
    static constexpr char missing[] = "none";
    // Fields of the request just read are still held by the connection, so they are cleared before
    // those of the answer are set.
    httpClearFields(http);
    httpSetField(http, HTTP_FIELD_CONTENT_TYPE, response ? "application/ipp" : "text/plain");
    // The length lets the client find the end of the body on a connection that stays open. The
    // text counts 4 bytes, its terminating zero left out.
    httpSetLength(http, response ? ippLength(response) : sizeof missing - 1);
    if (httpWriteResponse(http, status) < 0)
        return false;
    if (!response)
        return httpWrite2(http, missing, sizeof missing - 1) >= 0 && httpFlushWrite(http) >= 0;
    ipp_state_t state = IPP_STATE_IDLE;
    // ippWrite may need several calls; IPP_STATE_DATA means that the whole message has been
    // written.
    while ((state = ippWrite(http, response)) != IPP_STATE_DATA)
        if (state == IPP_STATE_ERROR)
            return false;
    return httpFlushWrite(http) >= 0;
}

} // namespace

FakeSpooler::FakeSpooler(std::vector<Queue> queues)
    : m_queues(std::move(queues)), m_path(qEnvironmentVariable("CUPS_SERVER"))
{
    QFile::remove(m_path);
    sockaddr_un address{};
    address.sun_family = AF_LOCAL;
    const QByteArray path = QFile::encodeName(m_path);
    // CUPS_SERVER may also hold a host name, which is refused here because it does not begin with
    // a slash. The path must be shorter than sun_path so that a terminating zero remains after it.
    if (!m_path.startsWith('/') || path.size() >= qsizetype(sizeof address.sun_path))
        throw std::logic_error("CUPS_SERVER is no socket of the tests");
    std::memcpy(address.sun_path, path.constData(), path.size());
    m_listener = socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(m_listener, 8) != 0)
        throw std::runtime_error("the spooler's socket cannot be opened");
    // Started last, when the socket already listens and every member is constructed. A client may
    // connect as soon as the constructor returns.
    m_acceptor = std::thread([this] { accept(); });
}

FakeSpooler::~FakeSpooler()
{
    m_stopping = true;
    // The acceptor is joined first because it appends to m_connections; after that the vector can
    // be walked without a lock. The listener is closed when no thread polls it any more.
    m_acceptor.join();
    for (std::thread& connection : m_connections)
        connection.join();
    close(m_listener);
    QFile::remove(m_path);
}

std::vector<FakeSpooler::Job> FakeSpooler::jobs() const
{
    // Connection threads may be adding jobs meanwhile, hence the lock and the copy.
    const std::lock_guard lock(m_mutex);
    return m_jobs;
}

/// The queue that the request names, or the default one.
const FakeSpooler::Queue* FakeSpooler::queueOf(ipp_t* request) const
{
    ipp_attribute_t* uri = ippFindAttribute(request, "printer-uri", IPP_TAG_URI);
    const QString name = uri ? QString::fromUtf8(ippGetString(uri, 0, nullptr)).section('/', -1) : QString();
    const auto named = std::ranges::find(m_queues, name, &Queue::name);
    return named != m_queues.end() ? &*named : m_queues.empty() ? nullptr : &m_queues.front();
}

void FakeSpooler::accept()
{
    while (!m_stopping) {
        pollfd waiting{.fd = m_listener, .events = POLLIN, .revents = 0};
        // Polling with a timeout instead of blocking in accept is what lets the loop notice
        // m_stopping.
        if (poll(&waiting, 1, waitMs) == 1) {
            if (http_t* http = httpAcceptConnection(m_listener, 1))
                m_connections.emplace_back([this, http] { serve(http); });
        }
    }
}

// Answers the requests of one connection in turn and owns http, which it closes at the end.
// Requests that cannot be read and answers that cannot be sent end the connection; refusals do
// not.
void FakeSpooler::serve(http_t* http)
{
    while (!m_stopping) {
        if (!httpWait(http, waitMs))
            continue;
        char uri[1024];
        const http_state_t state = httpReadRequest(http, uri, sizeof uri);
        // httpWait also wakes when the client has closed its end; reading then fails and the loop
        // ends.
        if (state == HTTP_STATE_ERROR || state == HTTP_STATE_WAITING)
            break;
        http_status_t fields = HTTP_STATUS_CONTINUE;
        // Each call takes in more of the header, and CONTINUE means that it is not complete yet.
        while ((fields = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
        }
        if (fields != HTTP_STATUS_OK)
            break;
        if (state != HTTP_STATE_POST) {
            // Asked for a PPD: a raw queue has none.
            if (!respond(http, HTTP_STATUS_NOT_FOUND, nullptr))
                break;
            continue;
        }
        // A client that sent Expect: 100-continue holds its body back until it gets this interim
        // answer.
        if (httpGetExpect(http) == HTTP_STATUS_CONTINUE && httpWriteResponse(http, HTTP_STATUS_CONTINUE) < 0)
            break;
        ipp_t* request = ippNew();
        ipp_state_t read = IPP_STATE_IDLE;
        // Stops at the end of the IPP attributes. The bytes of a document that follow stay in the
        // connection for readDocument.
        while ((read = ippRead(http, request)) != IPP_STATE_DATA && read != IPP_STATE_ERROR) {
        }
        ipp_t* response = ippNewResponse(request);
        const int operation = ippGetOperation(request);
        // Refusals change the IPP status inside the response; the HTTP status sent below stays OK,
        // which is how IPP reports them.
        const auto refuse = [&](int status, const QString& message) {
            ippSetStatusCode(response, ipp_status_t(status));
            ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr,
                         message.toUtf8().constData());
        };
        const Queue* queue = queueOf(request);
        // Handled before the check for a missing queue, since a spooler without queues answers
        // with an empty list and not with an error.
        if (operation == IPP_OP_CUPS_GET_PRINTERS) {
            for (const Queue& each : m_queues)
                addPrinter(response, each);
        } else if (!queue) {
            refuse(IPP_STATUS_ERROR_NOT_FOUND, "No such printer.");
        } else if (operation == IPP_OP_CUPS_GET_DEFAULT || operation == IPP_OP_GET_PRINTER_ATTRIBUTES) {
            addPrinter(response, *queue);
        } else if (operation == IPP_OP_CREATE_JOB || operation == IPP_OP_PRINT_JOB) {
            if (!queue->acceptingJobs) {
                refuse(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "The printer is not accepting jobs.");
            } else if (queue->refusal != 0) {
                refuse(queue->refusal, queue->refusalMessage);
            } else {
                // Held to the end of the branch, so the new job, its document and the number
                // derived from the list's size belong together.
                const std::lock_guard lock(m_mutex);
                ipp_attribute_t* copies = ippFindAttribute(request, "copies", IPP_TAG_INTEGER);
                ipp_attribute_t* name = ippFindAttribute(request, "job-name", IPP_TAG_NAME);
                m_jobs.push_back({.name = QString::fromUtf8(name ? ippGetString(name, 0, nullptr) : ""),
                                  .copies = copies ? ippGetInteger(copies, 0) : 1});
                // A created job has no document yet; its data come with IPP_OP_SEND_DOCUMENT.
                if (operation == IPP_OP_PRINT_JOB)
                    m_jobs.back().document = readDocument(http);
                // Numbers follow the order of arrival from 1, the first job being 1.
                ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", int(m_jobs.size()));
                ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
            }
        } else if (operation == IPP_OP_SEND_DOCUMENT) {
            // Read before the lock is taken, so a slow client does not hold up jobs(). The data
            // are appended to the job taken last, and the job number in the request is not
            // consulted.
            QByteArray document = readDocument(http);
            const std::lock_guard lock(m_mutex);
            if (!m_jobs.empty())
                m_jobs.back().document += document;
        } else {
            refuse(IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED, "Not supported here.");
        }
        const bool answered = respond(http, HTTP_STATUS_OK, response);
        // Both messages are freed before the loop can be left, whether the answer got through or
        // not.
        ippDelete(request);
        ippDelete(response);
        if (!answered)
            break;
    }
    httpClose(http);
}

} // namespace zepo
