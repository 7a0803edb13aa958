#include "framework/blockedwindowinput.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "framework/bringforward.h"
#include "framework/uiseam.h"
#include "framework/xclientmessages.h"

namespace rb {

namespace {

// The windows that take an Escape as it is read, each with what it takes.
struct EscapeTaker {
  QPointer<QWidget> taker;
  std::function<bool(const QWidget* sentTo)> takes;
};
std::vector<EscapeTaker>& EscapeTakers() {
  static std::vector<EscapeTaker> takers;
  return takers;
}

// The top-level widgets a modal window blocks now.
std::vector<QPointer<const QWidget>>& Blocked() {
  static std::vector<QPointer<const QWidget>> blocked;
  return blocked;
}

// The start of an XInput 2 device event as xcb hands it over (its
// xcb_input_button_press_event_t, with the sequence's upper bits after the
// first 32 bytes), as far as it is read here. Qt's xcb platform takes the
// clicks from these: those of the master pointer, which carry the device
// that made them as their source. The same press comes from that device
// too, which Qt drops.
struct XIDeviceEventStart {
  uint8_t responseType;
  uint8_t extension;
  uint16_t sequence;
  uint32_t length;
  uint16_t evtype;
  uint16_t deviceid;
  uint32_t time;
  uint32_t detail;
  xcb_window_t root;
  xcb_window_t event;
  xcb_window_t child;
  uint32_t fullSequence;
  int32_t rootX, rootY, eventX, eventY;
  uint16_t buttonsLength;
  uint16_t valuatorsLength;
  uint16_t sourceid;
};
constexpr uint16_t kXIButtonPress = 4;

// The property of a modal window that takes the Escape of the windows it
// blocks.
constexpr char kTakesEscapeOfBlocked[] = "rbTakesEscapeOfBlocked";
constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;

// A button that clicks: 4 to 7 turn the wheel.
bool Clicks(uint32_t button) { return button < 4 || button > 7; }

// Whether the window-modal `modal` blocks `window`, as Qt has it: a window
// `modal` belongs to is `window` or one `window` belongs to.
bool WindowModalBlocks(const QWindow& modal, const QWindow& window) {
  for (const QWindow* owner = modal.transientParent(); owner != nullptr; owner = owner->transientParent())
    for (const QWindow* w = &window; w != nullptr; w = w->transientParent())
      if (w == owner) return true;
  return false;
}

uint8_t XInputEvents(xcb_connection_t* connection) {
  const char name[] = "XInputExtension";
  const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> extension(
      xcb_query_extension_reply(connection, xcb_query_extension(connection, std::strlen(name), name), nullptr),
      &std::free);
  return extension && extension->present ? extension->major_opcode : 0;
}

}  // namespace

BlockedWindowInput::BlockedWindowInput(xcb_connection_t* connection) : connection_(connection) {
  if (connection_ == nullptr) return;
  protocols_ = XAtom(connection_, "WM_PROTOCOLS");
  deleteWindow_ = XAtom(connection_, "WM_DELETE_WINDOW");
  xinput_ = XInputEvents(connection_);
}

void BlockedWindowInput::Install() {
  static QPointer<BlockedWindowInput> filter;
  if (!filter.isNull() || qApp == nullptr) return;
  filter = new BlockedWindowInput(XConnection());
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
  if (filter->connection_ != nullptr) qApp->installNativeEventFilter(filter);
}

bool BlockedWindowInput::Blocks(const QWidget& window) {
  const auto& blocked = Blocked();
  return std::find(blocked.begin(), blocked.end(), &window) != blocked.end();
}

// Of the modal windows that block `window`, the one no other blocks: a
// window-modal one shown after one modal over every window takes the input
// of what it blocks, one shown before is blocked by it.
QWidget* BlockedWindowInput::BlockerOf(const QWidget& window) {
  if (!Blocks(window) || window.windowHandle() == nullptr) return nullptr;
  QWidget* overEvery = nullptr;
  for (QWidget* modal : QApplication::topLevelWidgets()) {
    if (modal == &window || !modal->isVisible() || modal->windowHandle() == nullptr || Blocks(*modal)) continue;
    if (modal->windowModality() == Qt::ApplicationModal) overEvery = modal;
    if (modal->windowModality() == Qt::WindowModal && WindowModalBlocks(*modal->windowHandle(), *window.windowHandle()))
      return modal;
  }
  return overEvery;
}

void BlockedWindowInput::TakeEscapeOfBlocked(QWidget& window) { window.setProperty(kTakesEscapeOfBlocked, true); }

void BlockedWindowInput::TakeEscapeAsRead(QWidget& taker, std::function<bool(const QWidget* sentTo)> takes) {
  auto& takers = EscapeTakers();
  takers.erase(std::remove_if(takers.begin(), takers.end(), [](const EscapeTaker& t) { return t.taker.isNull(); }),
               takers.end());
  takers.push_back({&taker, std::move(takes)});
}

bool BlockedWindowInput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::WindowBlocked && event->type() != QEvent::WindowUnblocked) return false;
  if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow()) return false;
  auto& blocked = Blocked();
  const QWidget* window = static_cast<QWidget*>(watched);
  blocked.erase(std::remove_if(blocked.begin(), blocked.end(),
                               [window](const QPointer<const QWidget>& w) { return w.isNull() || w == window; }),
                blocked.end());
  if (event->type() == QEvent::WindowBlocked) blocked.emplace_back(window);
  return false;
}

bool BlockedWindowInput::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  Press press;
  if (!PressOf(eventType, message, press)) return false;
  const QWidget* target = QWidget::find(press.window);
  if (target == nullptr) return GaveEscapeToTaker(press, nullptr);
  if (GaveEscapeToTaker(press, target->window())) return true;
  if (!Blocks(*target->window())) return false;
  if (press.key != 0 && IsModifier(press.key)) return false;
  if (GaveEscapeToBlocker(press, *target->window())) return true;
  Beep();
  // Once Qt has read the press, whose time the window manager is shown
  // with the request.
  QMetaObject::invokeMethod(
      qApp,
      [pressed = QPointer<const QWidget>(target->window())] {
        if (QWidget* blocker = pressed.isNull() ? nullptr : BlockerOf(*pressed)) BringModalForward(*blocker);
      },
      Qt::QueuedConnection);
  // Qt drops a press meant for a blocked window itself; a close is
  // answered here.
  return press.close;
}

bool BlockedWindowInput::PressOf(const QByteArray& eventType, void* message, Press& press) const {
  if (eventType != "xcb_generic_event_t") return false;
  if (const xcb_client_message_event_t* request = ClientMessageOf(eventType, message, protocols_)) {
    press.window = request->window;
    press.close = true;
    return request->data.data32[0] == deleteWindow_;
  }
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  switch (event.response_type & 0x7f) {
    case XCB_KEY_PRESS: {
      const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
      press.window = key.event;
      press.key = key.detail;
      return true;
    }
    case XCB_BUTTON_PRESS: {
      const auto& button = reinterpret_cast<const xcb_button_press_event_t&>(event);
      press.window = button.event;
      return Clicks(button.detail);
    }
    case XCB_GE_GENERIC: {
      const auto& device = reinterpret_cast<const XIDeviceEventStart&>(event);
      if (xinput_ == 0 || device.extension != xinput_ || device.evtype != kXIButtonPress) return false;
      if (device.deviceid == device.sourceid) return false;
      press.window = device.event;
      return Clicks(device.detail);
    }
    default:
      return false;
  }
}

bool BlockedWindowInput::GaveEscapeToBlocker(const Press& press, const QWidget& pressed) const {
  if (!IsEscape(press.key)) return false;
  QWidget* blocker = BlockerOf(pressed);
  if (blocker == nullptr || !blocker->property(kTakesEscapeOfBlocked).toBool()) return false;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(blocker, &escape);
  return true;
}

bool BlockedWindowInput::GaveEscapeToTaker(const Press& press, const QWidget* pressed) const {
  if (press.close) return false;
  for (const EscapeTaker& t : EscapeTakers()) {
    if (t.taker.isNull() || !t.takes(pressed)) continue;
    // Which key it is asks the server, so only once a window would take it.
    if (!IsEscape(press.key)) return false;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(t.taker, &escape);
    return true;
  }
  return false;
}

bool BlockedWindowInput::IsEscape(xcb_keycode_t key) const { return key != 0 && KeysymOf(key) == kEscapeKeysym; }

xcb_keysym_t BlockedWindowInput::KeysymOf(xcb_keycode_t key) const {
  const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
      xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, key, 1), nullptr), &std::free);
  if (!mapping || xcb_get_keyboard_mapping_keysyms_length(mapping.get()) == 0) return 0;
  return xcb_get_keyboard_mapping_keysyms(mapping.get())[0];
}

bool BlockedWindowInput::IsModifier(xcb_keycode_t key) const {
  const xcb_keysym_t keysym = KeysymOf(key);
  // Shift, Control (0xffe1-0xffe4), Meta, Alt, Super, Hyper (0xffe7-0xffee)
  // and AltGr (ISO_Level3_Shift): the keys the input gate takes for no
  // press either. Caps Lock (0xffe5) and Shift Lock are presses.
  return (keysym >= 0xffe1 && keysym <= 0xffe4) || (keysym >= 0xffe7 && keysym <= 0xffee) || keysym == 0xfe03;
}

}  // namespace rb
