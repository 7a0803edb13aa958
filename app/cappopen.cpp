/*
 * Runs the application's Initialize as the work of an auto-close thread tied to the splash window.
 */
#include "app/cappopen.h"

#include "app/app.h"

CAppOpen::CAppOpen(App* app, rb::Window* splash, int32_t seconds) : CWdwAutoCloseThread(splash, seconds), app_(app) {}

void CAppOpen::Event_Run() { app_->Initialize(); }
