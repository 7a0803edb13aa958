// The program's own connection to the X server, and the client messages it
// sends and reads there: a window manager's close (WM_PROTOCOLS holding
// WM_DELETE_WINDOW, framework/blockedwindowinput.h, and one relayed after
// the job it was given in, framework/windowsystemevents.h), the message that
// marks what the server has sent so far (framework/windowsystemevents.h),
// and the requests to the window manager about a window
// (framework/bringforward.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include <QByteArray>

#include <xcb/xcb.h>

namespace rb {

// The application's connection on the xcb platform; null on any other, or
// with no application.
xcb_connection_t* XConnection();

// The atom of `name`, made on the server when it is new; XCB_ATOM_NONE when
// the server does not answer.
xcb_atom_t XAtom(xcb_connection_t* connection, const std::string& name);

// Sends `window` a client message of `type` holding `data` (32-bit values,
// five at the most) through the server. With no event mask the server hands
// it to the client that made the window.
void SendClientMessage(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                       std::initializer_list<uint32_t> data);

// Asks the window manager, through the root window, for `type` (a
// _NET_WM_STATE change) on the top-level `window`, with `data` (32-bit
// values, five at the most).
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data);

// The event a native event filter is handed, as a client message of
// `type` holding 32-bit values; null for any other event.
const xcb_client_message_event_t* ClientMessageOf(const QByteArray& eventType, void* message, xcb_atom_t type);

}  // namespace rb
