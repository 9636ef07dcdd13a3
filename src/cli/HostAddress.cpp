#include "cli/HostAddress.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

namespace pelion::cli {

bool ResolveIpv4(const std::string& host, std::string& address, std::string& error) {
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    asio::error_code failure;
    // No flags: the default would skip IPv4 on a machine without a non-loopback IPv4 address,
    // where "localhost" must still resolve.
    const asio::ip::tcp::resolver::results_type results =
        resolver.resolve(asio::ip::tcp::v4(), host, "", asio::ip::resolver_base::flags(), failure);
    if (!failure && results.empty()) failure = asio::error::host_not_found;
    if (failure) {
        error = failure.message();
        return false;
    }
    address = results.begin()->endpoint().address().to_string();
    return true;
}

}  // namespace pelion::cli
