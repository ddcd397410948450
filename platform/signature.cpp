/*
 * Verifies a detached signature with libsodium and answers false for every failure, a wrong size
 * included.
 */
#include "platform/signature.h"

#include <sodium.h>

namespace zepo {
namespace {

const unsigned char* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

bool isSignedBy(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey)
{
    // The sizes are checked first, as libsodium reads fixed lengths from bare pointers.
    // `sodium_init` returns 1 when already initialised, so only a negative result is a failure.
    return signature.size() == crypto_sign_BYTES && publicKey.size() == crypto_sign_PUBLICKEYBYTES
           && sodium_init() >= 0
           && crypto_sign_verify_detached(bytesOf(signature), bytesOf(content), content.size(),
                                          bytesOf(publicKey))
                  == 0;
}

} // namespace zepo
