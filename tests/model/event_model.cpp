/*
 * Drives the core through one event at a time and tests its rules after each, giving back the
 * first broken rule as text, or nothing when all hold. Apply copies the view, lets the event's
 * handler change the program in place, and then compares the handler's reaction and the set of
 * changed fields with what that kind of event may do. Field sets are bit masks, so one mask both
 * tests a change and names the fields in the message. A redraw that was asked for comes before
 * Check, which judges state, frame and raster together.
 */
#include "event_model.h"

#include <cmath>
#include <iterator>

#include "animation/clock.h"
#include "controls/drag.h"
#include "float_bits.h"
#include "scene/figure.h"
#include "view_fields.h"

namespace storm {

namespace {

using velkor::ViewState;
using velkor::test::kSteeredFields;
using velkor::test::SameBits;

// A bit for each field that a user steers, in the order of kSteeredFields,
// then the drag's and the clock's own.
constexpr unsigned SteeredBit(float ViewState::*field) {
    for (std::size_t i = 0; i < std::size(kSteeredFields); ++i)
        if (kSteeredFields[i].second == field) return 1u << i;
    // A pointer that matches no entry gives 0, so it adds no permission to a mask of allowed
    // fields.
    return 0;
}
// The order must follow the constants below, because Names pairs entry i with kDireccion << i.
constexpr const char* kOwnFields[] = {"Direccion", "XAnterior", "YAnterior", "Paso", "Eje"};
// With n steered fields these take bits n to n + 4, so n + 5 bits must fit in an unsigned.
constexpr unsigned kDireccion = 1u << std::size(kSteeredFields), kXAnterior = kDireccion << 1,
                   kYAnterior = kDireccion << 2, kPaso = kDireccion << 3, kEje = kDireccion << 4;

// The fields that differ, the singles bit for bit; the redraw's working fields are left out.
unsigned Changed(const ViewState& a, const ViewState& b) {
    unsigned c = 0;
    for (const auto& [name, field] : kSteeredFields)
        if (!SameBits(a.*field, b.*field)) c |= SteeredBit(field);
    if (a.Direccion != b.Direccion) c |= kDireccion;
    // Presence is compared first, so both values exist by the time they are dereferenced.
    if (a.XAnterior.has_value() != b.XAnterior.has_value() ||
        (a.XAnterior && !SameBits(*a.XAnterior, *b.XAnterior)))
        c |= kXAnterior;
    if (a.YAnterior != b.YAnterior) c |= kYAnterior;
    if (a.Paso != b.Paso) c |= kPaso;
    if (a.Eje != b.Eje) c |= kEje;
    return c;
}

// The names of the fields in a set of bits: "MX, R1".
std::string Names(unsigned fields) {
    std::string names;
    const auto add = [&](const char* name, unsigned bit) {
        if (!(fields & bit)) return;
        names += names.empty() ? "" : ", ";
        names += name;
    };
    for (const auto& [name, field] : kSteeredFields) add(name, SteeredBit(field));
    for (std::size_t i = 0; i < std::size(kOwnFields); ++i) add(kOwnFields[i], kDireccion << i);
    return names;
}

std::string Fail(const char* what, unsigned fields = 0) {
    // Callers pass the whole changed set, so the text also lists fields that were allowed to
    // change: kPaso | kEje after an axis choice ends in ": Paso, Eje".
    return fields ? std::string(what) + ": " + Names(fields) : what;
}

// What the window must do after a key, from the row's outcome; a key
// outside the table only redraws.
velkor::Reaction KeyReaction(const velkor::KeyCommand* k) {
    using velkor::KeyOutcome;
    if (k && k->outcome == KeyOutcome::End) return {.end = true};
    const bool toggles = k && k->outcome == KeyOutcome::ToggleDataLine;
    return {.switchDataLine = toggles, .redraw = true};
}

// The fields that a drag with these buttons may step.
unsigned DragFields(std::int16_t button) {
    // A button sum without a rule gives 0, and such a move may then change only the drag's own
    // three fields.
    const velkor::DragRule* rule = velkor::FindDrag(button);
    return rule ? SteeredBit(rule->upDown) | SteeredBit(rule->leftRight) : 0;
}

}  // namespace

// The table and the program must be set before the redraw that reads them. Clearing chosen_ makes
// Check expect Eje 0 again, while random_ is left as it stands. The constructor's call counts too,
// so a new World has one run.
void World::Restart() {
    velkor::IniciarCaras(caras_);
    velkor::StartProgram(p_);
    chosen_ = false;
    ++runs_;
    Redraw();
}

// The raster is made from the frame, so both are renewed together. At 15 twips a pixel the area is
// 19170 by 14820 twips.
void World::Redraw() {
    velkor::DrawFigure(p_.vista, caras_, frame_);
    raster_ = velkor::Rasterize(frame_, kTwipsPerPixel, kAreaWidth, kAreaHeight);
}

std::optional<std::string> World::Apply(const Event& e) {
    using velkor::Reaction;
    const ViewState before = p_.vista;
    const bool shownBefore = p_.dataLineShown;
    Reaction r;
    switch (e.kind) {
        case Event::Kind::Banner:
        case Event::Kind::Key: {
            const bool banner = e.kind == Event::Kind::Banner;
            // A banner click is held to the row of Space.
            const velkor::KeyCommand* k = velkor::FindKey(banner ? velkor::kSpace : e.key);
            r = banner ? velkor::OnBannerClick(p_) : velkor::OnKey(p_, e.key);
            const unsigned changed = Changed(before, p_.vista);
            if (k && k->field) {
                // The key's own field may also stay as it was: D at 2^27 is too large for its step
                // to show.
                if (changed & ~SteeredBit(k->field))
                    return Fail("a key changed a field not its own", changed);
            } else if (changed) {
                return Fail("a key that steps no field changed one", changed);
            }
            if (r != KeyReaction(k))
                return Fail(
                    "a key's reaction is not its row's: Esc ends, Space switches the "
                    "data line, every other key redraws");
            if (r.end) {
                if (!p_.ended) return Fail("Esc did not end the run");
                // Restart has replaced the state and drawn its first frame, so the comparisons
                // with the old run below are left out.
                Restart();  // Esc ends this run; the storm goes on with a new one
                return std::nullopt;
            }
            break;
        }
        case Event::Kind::Move: {
            r = velkor::OnPointerMove(p_, e.button, e.shift, e.x, e.y);
            const unsigned dragged = DragFields(e.button);
            if (r != Reaction{.redraw = velkor::FindDrag(e.button) != nullptr})
                return Fail("a redraw after a move without button 1, 2 or 3, or none after one");
            const ViewState& v = p_.vista;
            // Comparing bits lets a NaN X match itself, which == would never do.
            if (!v.XAnterior || !SameBits(*v.XAnterior, e.x))
                return Fail("the previous X is not the reported X");
            const double y = e.y;
            const double prev = v.YAnterior;
            // The limits need a double, as a single cannot hold 2147483647.5. A Y of 3e9 must
            // leave 2147483647 and -5e9 must leave -2147483648. Between the limits half a unit is
            // allowed, so for 2.5 both 2 and 3 pass. A NaN Y passes with whatever previous Y it
            // leaves, but only once AllowNaNPointer was called.
            if (std::isnan(y) ? !nanPointerOk_
                              : (y >= 2147483647.5    ? prev != 2147483647
                                 : y <= -2147483648.5 ? prev != -2147483648.0
                                                      : std::fabs(y - prev) > 0.5))
                return Fail("the previous Y is not the reported Y made whole and 32-bit");
            const unsigned allowed = kDireccion | kXAnterior | kYAnterior | dragged;
            const unsigned changed = Changed(before, v);
            if (changed & ~allowed) return Fail("a move changed a field it must not", changed);
            break;
        }
        case Event::Kind::Tick: {
            r = velkor::OnRelojTick(p_);
            if (r != Reaction{.redraw = true, .writeDataLine = true})
                return Fail("a tick must redraw and write the data line");
            // The angle follows from the axis in force before the tick.
            const unsigned turned = SteeredBit(velkor::TurnedAngle(before.Eje));
            const unsigned changed = Changed(before, p_.vista);
            if (changed & ~turned)
                return Fail("a tick changed a field other than its angle", changed);
            const velkor::DataLine line(p_.vista);
            if (line.View().substr(0, 3) != "MX:" ||
                line.View().find(" /// D:") == std::string::npos)
                return Fail("the data line lost its items");
            break;
        }
        case Event::Kind::Choice: {
            r = velkor::OnNuevoTemporalTick(p_, random_);
            if (r != Reaction{}) return Fail("an axis choice asked for something to be done");
            // Set before Check runs, which from now on wants Eje from 1 to 10. Drawing the same
            // axis again changes nothing and passes.
            chosen_ = true;
            const unsigned changed = Changed(before, p_.vista);
            if (changed & ~kEje) return Fail("an axis choice changed more than Eje", changed);
            break;
        }
    }
    if (p_.ended) return Fail("the run ended without Esc");
    // The inequality acts as an exclusive or: a line shown before an event that switches it must
    // now be hidden.
    if (p_.dataLineShown != (shownBefore != r.switchDataLine))
        return Fail("the data line did not switch when it said so, or switched unsaid");
    if (r.redraw) Redraw();
    return Check();
}

std::optional<std::string> World::Check() const {
    const ViewState& v = p_.vista;
    // Infinity is let through, since a tick can carry an angle past the single range.
    for (const auto& [name, field] : kSteeredFields)
        if (std::isnan(v.*field)) return Fail("a NaN in the view state");
    if (v.Paso != 2) return Fail("Paso is not 2");
    if (v.Direccion > 9) return Fail("a direction code above 9");
    if (chosen_ ? v.Eje < 1 || v.Eje > 10 : v.Eje != 0) return Fail("Eje out of its range");
    // Changed leaves these two out, so they are judged here. They hold between events because each
    // run begins with a redraw.
    if (!SameBits(v.NumCara, 6) || !SameBits(v.NumPunto, 5))
        return Fail("the loop counters are not 6 and 5");

    const auto ops = frame_.Ops();
    if (ops.size() != velkor::Frame::kCapacity) return Fail("a frame is not 25 calls");
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const velkor::FrameOp& op = ops[i];
        // Calls 0, 5, 10, 15 and 20 are PSet, each followed by four Lines.
        const auto kind = i % 5 == 0 ? velkor::FrameOp::Kind::PSet : velkor::FrameOp::Kind::Line;
        if (op.kind != kind || op.color != velkor::kWhite) return Fail("a frame out of order");
        // A skipped point has NaN in both coordinates; NaN in just one, or an infinity, fails.
        const bool skipped = std::isnan(op.x) && std::isnan(op.y);
        if (!skipped && !(std::isfinite(op.x) && std::isfinite(op.y)))
            return Fail("a frame point neither finite nor skipped");
    }

    const velkor::Raster& r = raster_;
    // Tested before count serves as the limit of the loop over the strokes.
    if (r.count > velkor::Frame::kCapacity) return Fail("more strokes than calls");
    for (std::size_t i = 0; i < r.count; ++i) {
        const velkor::PixelStroke& s = r.strokes[i];
        if (s.dot) {
            // A dot gets no margin: x runs from 0 to 1277 and y from 0 to 987.
            if (s.x0 < 0 || s.y0 < 0 || s.x0 >= kAreaWidth || s.y0 >= kAreaHeight)
                return Fail("a dot outside the area");
            continue;
        }
        // Clipped ends may stand one pixel beyond the area; the painter clips the rest.
        const auto beyond = [](int a, int size) { return a < -1 || a > size + 1; };
        // For the width, -1 and 1279 still pass while -2 and 1280 fail.
        if (beyond(s.x0, kAreaWidth) || beyond(s.x1, kAreaWidth) || beyond(s.y0, kAreaHeight) ||
            beyond(s.y1, kAreaHeight))
            return "a stroke beyond the area: (" + std::to_string(s.x0) + ", " +
                   std::to_string(s.y0) + ") to (" + std::to_string(s.x1) + ", " +
                   std::to_string(s.y1) + ")";
    }
    const velkor::PixelBounds& b = r.bounds;
    // Right and bottom are inclusive, so 1277 and 987 are the largest allowed. Empty bounds are
    // not held to the area, and a frame whose points are all skipped may leave them empty.
    if (!b.Empty() && (b.left < 0 || b.top < 0 || b.right >= kAreaWidth || b.bottom >= kAreaHeight))
        return Fail("the repaint bounds leave the area");
    if (r.count > 0 && b.Empty()) return Fail("strokes without repaint bounds");
    return std::nullopt;
}

}  // namespace storm
