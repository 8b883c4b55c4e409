/*
 * Produces the serial port entries offered in the link settings. On Windows, where ports are
 * numbered, no devices are enumerated. Elsewhere Qt's available ports are sorted naturally,
 * deduplicated and converted to GBK byte strings. serialPortChoices then combines them with the
 * current settings, and each choice comes back as a QString decoded from GBK.
 */
#include "ui/app/serial_port_list.h"

#include <QCollator>
#include <QSerialPortInfo>
#include <algorithm>

#include "core/settings/serial_ports.h"
#include "core/text/gbk.h"
#include "link/qt_text.h"

namespace lumio {

PortNaming platformPortNaming() {
#ifdef Q_OS_WIN
    return PortNaming::Numbered;
#else
    return PortNaming::DevicePaths;
#endif
}

std::vector<std::string> presentSerialDevices() {
    // With numbered ports the list comes from serialPortChoices alone.
    if (platformPortNaming() == PortNaming::Numbered) return {};
    QStringList paths;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) paths.push_back(port.systemLocation());
    // ttyS2 before ttyS10.
    QCollator collator;
    // Numeric mode compares runs of digits as numbers. Sorting before removeDuplicates makes the
    // surviving entries ordered.
    collator.setNumericMode(true);
    std::sort(paths.begin(), paths.end(), collator);
    paths.removeDuplicates();
    std::vector<std::string> devices;
    // Device paths are passed to core as GBK bytes, the encoding that serialPortChoices and the
    // later fromGbk use.
    for (const QString& path : paths) devices.push_back(gbkOf(path));
    return devices;
}

QStringList serialPortEntries(const LinkSettings& current, PortNaming naming) {
    QStringList entries;
    for (const std::string& name : serialPortChoices(current, naming, presentSerialDevices()))
        entries.push_back(fromGbk(name));
    return entries;
}

}  // namespace lumio
