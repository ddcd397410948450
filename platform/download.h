#pragma once

#include <QString>

#include <functional>

class QUrl;

/// Downloads over HTTP and HTTPS. They follow redirects and never use a cache. While one runs,
/// windows are repainted but take no input, except that Esc cancels it. Network trouble is never an
/// exception: it is a text for the user. The HTTP status is not examined; callers check the content.
namespace zepo {

using DownloadProgress = std::function<void(qint64 bytesRead, qint64 size)>;

/// Fetches `url` into `outputFile`. Gives an empty text when the whole announced body is there.
[[nodiscard]] QString readUrl(const QUrl& url, const QString& outputFile,
                              const DownloadProgress& progress = {});

struct UrlSize {
    qint64 bytes = 0;
    QString error;
};

/// The size that the server announces; nothing is fetched.
[[nodiscard]] UrlSize readUrlSize(const QUrl& url);

} // namespace zepo
