#include "ui/DisplayRefresh.h"

#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_WINDOWS

// The DXGI declarations first, then the framework's COM pointer, which needs them.
#include <windows.h>
#include <dxgi.h>

#define JUCE_CORE_INCLUDE_COM_SMART_PTR 1
#include <juce_core/juce_core.h>

using namespace juce;

bool windowsRepaintOnTheirOwn()
{
    // The same displays and the same wait as the framework's vertical-blank thread; on Windows
    // each wait returns at the display's next refresh, a few milliseconds from now.
    ComSmartPtr<IDXGIFactory> factory;

    if (FAILED (CreateDXGIFactory (__uuidof (IDXGIFactory), (void**) factory.resetAndGetPointerAddress())))
        return false;

    auto outputs = 0;
    ComSmartPtr<IDXGIAdapter> adapter;

    for (UINT i = 0; factory->EnumAdapters (i, adapter.resetAndGetPointerAddress()) != DXGI_ERROR_NOT_FOUND; ++i)
    {
        ComSmartPtr<IDXGIOutput> output;

        for (UINT j = 0; adapter->EnumOutputs (j, output.resetAndGetPointerAddress()) != DXGI_ERROR_NOT_FOUND; ++j, ++outputs)
            if (output->WaitForVBlank() != S_OK)
                return false;
    }

    return outputs > 0;
}

#endif
