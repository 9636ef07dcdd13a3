/*
 * Lists serial port names through libserialport, copying each name before the list is freed. A
 * failed enumeration yields an empty vector.
 */
#include "link/SerialPortList.h"

#include <libserialport.h>

namespace pelion {

std::vector<std::string> ListSerialPorts() {
    std::vector<std::string> names;
    sp_port** ports = nullptr;
    if (sp_list_ports(&ports) != SP_OK) return names;
    for (size_t i = 0; ports[i] != nullptr; ++i) {
        if (const char* name = sp_get_port_name(ports[i])) names.emplace_back(name);
    }
    sp_free_port_list(ports);
    return names;
}

}  // namespace pelion
