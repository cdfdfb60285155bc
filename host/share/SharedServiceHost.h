// The stand-in shared service host and its services, as hosts and tests include them.
#pragma once

#include "share/CConsoleLogger.h"
#include "share/CCursorHost.h"
#include "share/CHeapAllocator.h"
#include "share/CLuaScriptHost.h"
#include "share/CMemoryFileSystem.h"
#include "share/CRecordingSoundPlayer.h"
#include "share/CSharedServiceHost.h"
#include "share/ScriptArgs.h"
