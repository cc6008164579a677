#!/usr/bin/env python3
"""check-manifest.py MANIFEST: exits 1, naming what is missing, unless the application manifest
parses and gives each setting the Windows programs need, in the namespace Windows reads it from."""
import sys
import xml.etree.ElementTree as ElementTree

asm1 = "{urn:schemas-microsoft-com:asm.v1}"
asm3 = "{urn:schemas-microsoft-com:asm.v3}"
compatibility = "{urn:schemas-microsoft-com:compatibility.v1}"
settings2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
settings2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
windowsSettings = f"{asm3}application/{asm3}windowsSettings/"


def text(root, path):
    element = root.find(path)
    return None if element is None else (element.text or "").strip()


def attributes(root, path):
    element = root.find(path)
    return {} if element is None else element.attrib


try:
    root = ElementTree.parse(sys.argv[1]).getroot()
except ElementTree.ParseError as error:
    sys.exit(f"the manifest does not parse: {error}")

commonControls = [identity.attrib for identity in root.iter(f"{asm1}assemblyIdentity")
                  if identity.get("name") == "Microsoft.Windows.Common-Controls"]
missing = [what for what, present in [
    ("Windows 10 and 11 among the supported systems",
     attributes(root, f"{compatibility}compatibility/{compatibility}application/{compatibility}supportedOS")
         .get("Id") == "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"),
    ("the execution level asInvoker without UI access",
     attributes(root, f"{asm3}trustInfo/{asm3}security/{asm3}requestedPrivileges/{asm3}requestedExecutionLevel")
         == {"level": "asInvoker", "uiAccess": "false"}),
    ("longPathAware", text(root, f"{windowsSettings}{settings2016}longPathAware") == "true"),
    # What JUCE asks for at run time: per monitor v2, else per monitor.
    ("per-monitor DPI awareness (v2, else v1)",
     text(root, f"{windowsSettings}{settings2016}dpiAwareness") == "PerMonitorV2, PerMonitor"
         and text(root, f"{windowsSettings}{settings2005}dpiAware") == "true/pm"),
    ("Common Controls 6",
     any(identity.get("version") == "6.0.0.0" and identity.get("publicKeyToken") == "6595b64144ccf1df"
         for identity in commonControls)),
] if not present]

if missing:
    sys.exit("the manifest lacks " + "; ".join(missing))
