// Registration of the MIDP profile's natives (lcdui, rms, media, midlet, io).
#pragma once

namespace vt {

class VM;

// One register function per Java class; each inserts its file's native table
// into the VM.
void registerDisplayable(VM& vm);
void registerCanvas(VM& vm);
void registerDisplay(VM& vm);   // also points g_displayShown at the display
void registerFont(VM& vm);
void registerGraphics(VM& vm);
void registerImage(VM& vm);
void registerMidlet(VM& vm);
void registerConnector(VM& vm);
void registerRecordStore(VM& vm);

// All MIDP classes' tables: what VM::registerMidp runs.
void registerMidpLibrary(VM& vm);

}  // namespace vt
