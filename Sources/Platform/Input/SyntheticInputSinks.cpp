#include "Platform/Input/SyntheticInputSinks.hpp"

#include "Platform/Input/XTestInputSink.hpp"
#include "Platform/Session/DesktopSession.hpp"

namespace kestrune {

std::unique_ptr<SyntheticInputSink> openSyntheticInputSink(UinputPort& port, const DesktopSession& session,
                                                           UinputInputSink::LayoutSource layouts) {
    if (session.kind == DesktopKind::x11 && !session.x11Display.empty()) {
        if (auto xtest = XTestInputSink::connect(session.x11Display.c_str())) {
            return xtest;
        }
    }
    return UinputInputSink::create(port, std::move(layouts));
}

} // namespace kestrune
