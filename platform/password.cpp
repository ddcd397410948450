/*
 * Makes and checks password hashes with libsodium. Both functions trim and encode the password in
 * the same way, and a change to one alone would make stored hashes fail.
 */
#include "platform/password.h"

#include "platform/text.h"

#include <array>
#include <new>
#include <sodium.h>

namespace zepo::edheslo {

QString hash(const QString& password)
{
    const QByteArray secret = trimRight(password).toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> result{};
    if (sodium_init() < 0
        || crypto_pwhash_str_alg(result.data(), secret.constData(), secret.size(),
                                 crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                 crypto_pwhash_ALG_ARGON2ID13)
               != 0)
        throw std::bad_alloc();
    // The text holds the salt and the limits too, so checking needs nothing else.
    return QString::fromLatin1(result.data());
}

bool verify(const QString& password, const QString& storedHash)
{
    const QByteArray secret = trimRight(password).toUtf8();
    // The check expects a buffer of this full length, ended by zeros.
    const QByteArray stored = storedHash.toLatin1().leftJustified(crypto_pwhash_STRBYTES, '\0');
    return sodium_init() >= 0
           && crypto_pwhash_str_verify(stored.constData(), secret.constData(), secret.size()) == 0;
}

} // namespace zepo::edheslo
