#pragma once

namespace CLI {
class App;
}

namespace pelion::cli {

struct CliContext;

// `report IN OUT`: the printable report of a settings file as a PDF file, as the program's File >
// Export Report as PDF makes it. It needs no display: the screens it reads are drawn on Qt's
// offscreen platform unless QT_QPA_PLATFORM names another.
void RegisterReportCommand(CLI::App& app, const CliContext& context, int& exitCode);

}  // namespace pelion::cli
