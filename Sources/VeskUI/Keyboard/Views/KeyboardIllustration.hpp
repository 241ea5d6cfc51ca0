#pragma once

// The interactive drawing of the keyboard on the keyboard tab: the case, every key of the layout in
// place and the knob. In the functions view each configurable key shows the glyph of its function
// and a click selects it (or the knob) for the side panel; the Win and Alt keys show the Mac
// modifier they act as. In the lights view every key is a light keycap that a click picks for
// painting (Shift or Ctrl adds to the pick) and the knob is dimmed.
//
// One widget paints it all: the case and the passive keys once per look and size (while a light is
// simulated, the light under the passive keys at each frame, each key's kept glow in the frame's
// colour), the interactive keys over them, each from the layers of its look (`KeycapLayers`), so
// that a frame paints only their light anew. The interactive keys are button children at their
// places, which take the pointer, the keyboard focus and the accessibility names; a change of one
// repaints only its place.
//
// Over both views runs the simulation of the keyboard's lighting: its clock hands the drawing a
// frame whenever the lights change or move, and only the keys whose light changed are repainted.
// While the drawing shows lights the keyboard does not, a preview seal hangs under it.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/ArrowNeighbour.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Design/Views/DeferredPicture.hpp"
#include "VeskUI/Design/Views/KeptGlow.hpp"
#include "VeskUI/Design/Views/KeptPainting.hpp"
#include "VeskUI/Keyboard/KnobFaceStyle.hpp"
#include "VeskUI/Keyboard/Views/KeyboardKeyButton.hpp"
#include "VeskUI/Keyboard/Views/KeycapLayers.hpp"
#include "VeskUI/Lights/Simulation/SimulatedLight.hpp"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class KeyboardLightSource;
class KeyLightsStore;
class LightsPreviewSeal;
class MainModel;
class ProfilesStore;
class SimulationClock;
class SimulationClockBinding;
struct SimulationFrame;

class KeyboardIllustration final : public QWidget {
    Q_OBJECT

public:
    // The keys' functions and the selection come from `profiles`, their lights from `keyLights`.
    KeyboardIllustration(ProfilesStore& profiles, KeyLightsStore& keyLights, MainModel& model,
                         const KeyboardMetrics& metrics, const KeyboardLayout& layout = KeyboardLayout::r38(),
                         QWidget* parent = nullptr);
    ~KeyboardIllustration() override;

    // The widget leaves room around the drawing for the shadows and glows that spill out of it.
    QSize sizeHint() const override;
    // Where the drawing lies in the widget: (layout width + 0.9) by (layout height + 0.9) key
    // units, and the case's lip of 0.2 key units below it.
    QRectF drawingRect() const;
    // The interactive key of a placement ("f5", "knob", "r1-0"); null when the view shows none there.
    KeyboardKeyButton* keyButton(std::string_view placementID) const;
    // The whole drawing's opacity: the stage fades a keyboard that is not connected.
    void setDrawingOpacity(double opacity);
    double drawingOpacity() const { return opacity_; }
    // The Win or Alt key's help holder; null while the swap status is unknown.
    QWidget* modifierKey(std::string_view placementID) const;
    // A light is simulated on the keys (any plan but none): the look's own backlight then stays
    // out of the tones.
    bool isSimulating() const;
    const SimulationClock& lightClock() const;
    const LightsPreviewSeal& previewSeal() const { return *seal_; }

signals:
    // The drawing started or stopped simulating a light.
    void simulatingChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown;
    // What the knob shows: it stays the same while the keys' lights move around it.
    struct KnobShown {
        KnobFaceLook look;
        double press = 0;
        SelectionRingLook ring;
        bool isFunctions = true;
        bool operator==(const KnobShown&) const = default;
    };
    // Reads the façades again and brings every key up to date.
    void refresh();
    void rebuildKeys();
    // In the lights view the drawing's keys are one stop of Tab, the key last focused, and the
    // arrows go from key to key; in the functions view each configurable key is a stop.
    void setFocusStop(const std::string& placementID);
    bool moveFocus(const KeyboardKeyButton* from, ArrowDirection direction);
    void showFrame(const SimulationFrame& frame);
    void drawLayer(QPainter& painter, QPixmap& layer, const std::function<void(QPainter&)>& paint);
    // False while the base is first made, elsewhere.
    bool paintBase(QPainter& painter);
    DeferredPicture::Making baseMaking(double ratio, QSize pixels) const;
    void paintPassiveCaps(QPainter& painter);
    void paintPassiveLights(QPainter& painter, const QRegion& dirty);
    void paintFunctionKeys(QPainter& painter, const QRegion& dirty);
    void paintLightKeys(QPainter& painter, const QRegion& dirty);
    void paintKnob(QPainter& painter, const QRegion& dirty);
    void repaintKey(const KeyboardKeyButton* key);
    // The key's place with the room its glow and ring spill into.
    QRect keyArea(const KeyPlacement& placement) const;
    void placeSeal();

    ProfilesStore& profiles_;
    KeyLightsStore& keyLights_;
    MainModel& model_;
    KeyboardMetrics metrics_;
    const KeyboardLayout& layout_;
    std::unique_ptr<Shown> shown_;
    std::map<std::string, KeyboardKeyButton*, std::less<>> keys_;
    // The lights view's one stop of Tab; empty for the first key.
    std::string focusStop_;
    std::map<std::string, QWidget*, std::less<>> modifierKeys_;
    DeferredPicture base_;
    // Counts the looks the base was asked for in: one per reading of the façades.
    std::size_t baseLook_ = 0;
    QPixmap passiveCaps_;
    // By placement of the layout: the layers of its keycap, made again when the façades change.
    std::vector<KeycapLayers> keyLayers_;
    // The layers those keys share, size by size and look by look.
    SharedKeycapLayers sharedKeyLayers_;
    // By placement of the layout: a passive key's glow, while a light is simulated under it.
    std::vector<KeptGlow> passiveGlows_;
    KeptPainting<KnobShown> knob_;
    double opacity_ = 1;
    std::unique_ptr<KeyboardLightSource> lightSource_;
    // Goes before the clock it drives.
    std::unique_ptr<SimulationClockBinding> clockBinding_;
    LightsPreviewSeal* seal_;
    // By placement of the layout: its index among the standard drawing's placements, which the
    // frames light; none for a placement the standard drawing lacks.
    std::vector<std::optional<std::size_t>> standardIndex_;
    // The frame's lights by standard placement, and the lights shown by placement of the layout;
    // both kept from frame to frame.
    std::vector<std::optional<SimulatedLight>> frameLights_;
    std::vector<std::optional<SimulatedLight>> lights_;
    std::vector<Subscription> subscriptions_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

} // namespace kestrune
