#pragma once

#include "core/message.h"

#include <functional>

namespace zepo {

class Context;
class Database;
class Error;

/// "Chyba při zpracování dat", worded by the kind of failure.
Message failedWrite(const Error& error);

/// Runs the writes in one transaction of the firm's database. On an `Error` nothing is written, the user is
/// told why and the result is false. Ask all questions before, and write copies of the records that the form
/// shows.
bool ulozittabulky(const Context& context, const std::function<void()>& write);
/// The same in another database, such as `konfig`.
bool ulozittabulky(const Context& context, Database& database, const std::function<void()>& write);

} // namespace zepo
