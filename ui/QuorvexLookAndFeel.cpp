/*
 * Implements the application's shared singleton look-and-feel. On construction it fills the colour
 * table and loads four embedded styles of one typeface; its overrides then draw scroll bars,
 * buttons, text fields, alert boxes, menus, labels, tooltips and progress bars in those colours.
 * houseFont() and getLabelFont() give fonts the family's name, and getTypefaceForFont() maps that
 * name, with the bold and italic flags, to the loaded styles, handing everything else to the base
 * class.
 */
#include "ui/QuorvexLookAndFeel.h"

#include "ui/EmbeddedAssets.h"
#include "ui/Palette.h"

using namespace juce;

// Defines the static instance storage that the class's singleton declaration needs.
JUCE_IMPLEMENT_SINGLETON (QuorvexLookAndFeel)

const String QuorvexLookAndFeel::typefaceName { "Source Sans Pro" };

QuorvexLookAndFeel::QuorvexLookAndFeel()
{
    setColourScheme();

    // getTypefaceForFont uses these only when all four are non-null, so one failed style sends
    // every style of the family to the base class.
    regularTypeface    = Typeface::createSystemTypefaceFor (EmbeddedAssets::sourceSansProRegularTtf,
                                                            EmbeddedAssets::sourceSansProRegularTtfSize);
    italicTypeface     = Typeface::createSystemTypefaceFor (EmbeddedAssets::sourceSansProItalicTtf,
                                                            EmbeddedAssets::sourceSansProItalicTtfSize);
    boldTypeface       = Typeface::createSystemTypefaceFor (EmbeddedAssets::sourceSansProBoldTtf,
                                                            EmbeddedAssets::sourceSansProBoldTtfSize);
    boldItalicTypeface = Typeface::createSystemTypefaceFor (EmbeddedAssets::sourceSansProBoldItalicTtf,
                                                            EmbeddedAssets::sourceSansProBoldItalicTtfSize);
}

QuorvexLookAndFeel::~QuorvexLookAndFeel()
{
    // Clears the singleton's pointer so that it no longer refers to this destroyed object.
    clearSingletonInstance();
}

void QuorvexLookAndFeel::setColourScheme()
{
    // A "copy" reads back an earlier entry once; later changes to that entry do not follow it.
    setColour (PopupMenu::textColourId,                     Colours::black);
    setColour (PopupMenu::backgroundColourId,               Colours::white);
    setColour (PopupMenu::highlightedTextColourId,          Colours::white);
    setColour (PopupMenu::highlightedBackgroundColourId,    Palette::highlightBlue);

    setColour (TextButton::textColourOnId,                  Palette::buttonTextWhite);
    setColour (TextButton::textColourOffId,                 Palette::buttonTextWhite);
    setColour (TextButton::buttonColourId,                  Palette::buttonBlue);
    setColour (TextButton::buttonOnColourId,                Palette::buttonRed);

    setColour (TextEditor::textColourId,                    Palette::textGrey);
    setColour (TextEditor::outlineColourId,                 Colours::transparentBlack);
    setColour (TextEditor::shadowColourId,                  Colours::transparentBlack);
    setColour (TextEditor::backgroundColourId,              Colours::transparentBlack);
    setColour (TextEditor::focusedOutlineColourId,          Colours::transparentBlack);
    setColour (TextEditor::highlightedTextColourId,         Colours::white);
    // This copy must follow the PopupMenu entries above; moved before them, it would take whatever
    // highlight colour the table held at that point.
    setColour (TextEditor::highlightColourId,               findColour (PopupMenu::highlightedBackgroundColourId));

    setColour (AlertWindow::backgroundColourId,             Palette::alertBackgroundGrey);
    setColour (AlertWindow::textColourId,                   Colours::black);
    setColour (AlertWindow::outlineColourId,                Palette::alertOutlineGrey);

    setColour (Slider::thumbColourId,                       findColour (PopupMenu::highlightedBackgroundColourId));
    setColour (Slider::trackColourId,                       Colours::white);
    // These four copy the TextEditor entries, so they must stay after that block; as a result the
    // text box outline and background are transparent.
    setColour (Slider::textBoxTextColourId,                 findColour (TextEditor::textColourId));
    setColour (Slider::textBoxOutlineColourId,              findColour (TextEditor::outlineColourId));
    setColour (Slider::textBoxBackgroundColourId,           findColour (TextEditor::backgroundColourId));
    setColour (Slider::textBoxHighlightColourId,            findColour (TextEditor::highlightColourId));
    setColour (Slider::rotarySliderFillColourId,            Colours::white);

    setColour (ProgressBar::backgroundColourId,             Palette::trackGrey);
    setColour (ProgressBar::foregroundColourId,             findColour (PopupMenu::highlightedBackgroundColourId));

    setColour (ComboBox::backgroundColourId,                Colours::white);
    setColour (ComboBox::buttonColourId,                    findColour (PopupMenu::highlightedBackgroundColourId));
    setColour (ComboBox::outlineColourId,                   Colours::transparentBlack);
    setColour (ComboBox::arrowColourId,                     Colours::white);

    setColour (Label::textColourId,                         Palette::textGrey);
    setColour (Label::backgroundColourId,                   Colours::transparentBlack);

    setColour (ListBox::backgroundColourId,                 Colours::transparentWhite);
    setColour (ListBox::outlineColourId,                    Colour (0xb2808080));
    setColour (ListBox::textColourId,                       Colours::black);

    setColour (ScrollBar::backgroundColourId,               Colours::transparentBlack);
    setColour (ScrollBar::thumbColourId,                    Palette::trackGrey);
    setColour (ScrollBar::trackColourId,                    Colours::white);

    // Copies the label grey, so it has to stay after the Label entries.
    setColour (ToggleButton::textColourId,                  findColour (Label::textColourId));
}

// Only the height and name are set; the style flags stay plain, and getTypefaceForFont decides
// which loaded face draws it.
Font QuorvexLookAndFeel::houseFont (float height)
{
    Font font (height);
    font.setTypefaceName (typefaceName);
    return font;
}

// hasFocus is ignored, and pressed wins over hover: a colour both pressed and hovered loses a
// tenth of its saturation rather than gaining 30%.
Colour QuorvexLookAndFeel::baseColourForState (Colour colour, bool /*hasFocus*/, bool isMouseOver, bool isPressed)
{
    if (isPressed)
        return colour.withMultipliedSaturation (0.9f);

    if (isMouseOver)
        return colour.withMultipliedSaturation (1.3f);

    return colour;
}

//==============================================================================
bool QuorvexLookAndFeel::areScrollbarButtonsVisible()
{
    // Scroll bars in this look have no arrow buttons; drawScrollbarButton below defines how such
    // buttons look if they are shown.
    return false;
}

void QuorvexLookAndFeel::drawScrollbarButton (Graphics& g, ScrollBar& scrollbar, int width, int height,
                                              int buttonDirection, bool /*isScrollbarVertical*/,
                                              bool /*shouldDrawButtonAsHighlighted*/, bool shouldDrawButtonAsDown)
{
    const auto w = (float) width;
    const auto h = (float) height;
    Path arrow;

    // Directions 0 to 3 draw up, right, down and left arrows, and any other value draws left.
    // Points are fractions of the button, so the up arrow's tip sits at half the width and a fifth
    // of the height.
    if (buttonDirection == 0)
        arrow.addTriangle (w * 0.5f, h * 0.2f, w * 0.1f, h * 0.7f, w * 0.9f, h * 0.7f);
    else if (buttonDirection == 1)
        arrow.addTriangle (w * 0.8f, h * 0.5f, w * 0.3f, h * 0.1f, w * 0.3f, h * 0.9f);
    else if (buttonDirection == 2)
        arrow.addTriangle (w * 0.5f, h * 0.8f, w * 0.1f, h * 0.3f, w * 0.9f, h * 0.3f);
    else
        arrow.addTriangle (w * 0.2f, h * 0.5f, w * 0.7f, h * 0.1f, w * 0.7f, h * 0.9f);

    const auto thumbColour = scrollbar.findColour (ScrollBar::thumbColourId);
    // contrasting (0.2f) shifts the thumb colour toward black or white, whichever contrasts,
    // marking the pressed arrow.
    g.setColour (shouldDrawButtonAsDown ? thumbColour.contrasting (0.2f) : thumbColour);
    g.fillPath (arrow);
}

void QuorvexLookAndFeel::drawScrollbar (Graphics& g, ScrollBar& scrollbar, int x, int y, int width, int height,
                                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                        bool /*isMouseOver*/, bool /*isMouseDown*/)
{
    g.fillAll (scrollbar.findColour (ScrollBar::backgroundColourId));

    // A zero or negative thumb size leaves only the background.
    if (thumbSize <= 0)
        return;

    // Bars more than 15 pixels thick inset the thumb by 3 and thinner ones by 2: at the default
    // 12, the thumb is 12 - 2 * 2 = 8 thick with 4-pixel corners.
    const auto indent = jmin (width, height) > 15 ? 3.0f : 2.0f;
    Rectangle<float> thumb;

    if (isScrollbarVertical)
        thumb = { (float) x + indent, (float) thumbStartPosition + indent,
                  (float) width - 2.0f * indent, (float) thumbSize - 2.0f * indent };
    else
        thumb = { (float) thumbStartPosition + indent, (float) y + indent,
                  (float) thumbSize - 2.0f * indent, (float) height - 2.0f * indent };

    // A pill: the corners are half the bar's thickness.
    const auto thickness = isScrollbarVertical ? (float) width - 2.0f * indent
                                               : (float) height - 2.0f * indent;

    g.setColour (scrollbar.findColour (ScrollBar::thumbColourId));
    g.fillRoundedRectangle (thumb, thickness / 2.0f);
}

int QuorvexLookAndFeel::getDefaultScrollbarWidth()
{
    // Scroll bars that take their thickness from the look-and-feel get 12 pixels, which
    // drawScrollbar insets by 2 on each side.
    return 12;
}

//==============================================================================
Typeface::Ptr QuorvexLookAndFeel::getTypefaceForFont (const Font& font)
{
    // All four styles must be present before any is used.
    const auto allLoaded = regularTypeface != nullptr && italicTypeface != nullptr
                             && boldTypeface != nullptr && boldItalicTypeface != nullptr;

    // Matching is by the loaded regular face's reported name, not by typefaceName, so the embedded
    // faces are reached only when the two agree. The emptiness check keeps an unnamed font from
    // matching a face whose reported name is empty.
    if (allLoaded && font.getTypefaceName().isNotEmpty() && font.getTypefaceName() == regularTypeface->getName())
    {
        if (font.isBold())
            return font.isItalic() ? boldItalicTypeface : boldTypeface;

        return font.isItalic() ? italicTypeface : regularTypeface;
    }

    return LookAndFeel_V2::getTypefaceForFont (font);
}

//==============================================================================
void QuorvexLookAndFeel::drawButtonBackground (Graphics& g, Button& button, const Colour& backgroundColour,
                                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // A toggling button that is on is drawn as pressed, so it keeps the pressed shade for as long
    // as it stays on.
    const auto isPressed = shouldDrawButtonAsDown || (button.getClickingTogglesState() && button.getToggleState());
    // A disabled button gets half the alpha of its state colour.
    const auto base = baseColourForState (backgroundColour, button.hasKeyboardFocus (true),
                                          shouldDrawButtonAsHighlighted, isPressed)
                          .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    const auto height = (float) button.getHeight();
    // The fill goes from a brighter top to the base colour at the bottom, with 4-pixel corners at
    // any size; connected edges are not squared off.
    g.setGradientFill (ColourGradient::vertical (base.brighter (0.5f), 0.0f, base, height));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) button.getWidth(), height, 4.0f);
}

Font QuorvexLookAndFeel::getTextButtonFont (TextButton&, int /*buttonHeight*/)
{
    // Every text button gets the 18-pixel house font whatever its height.
    return houseFont (18.0f);
}

void QuorvexLookAndFeel::drawButtonText (Graphics& g, TextButton& button,
                                         bool /*shouldDrawButtonAsHighlighted*/, bool /*shouldDrawButtonAsDown*/)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    g.setColour (button.findColour (button.getToggleState() ? TextButton::textColourOnId
                                                            : TextButton::textColourOffId)
                       .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // For a 90 by 24 button, cornerSize is 12 and fontHeight is 18 * 0.6 = 10.8, rounded to 11. An
    // unconnected side is then indented by min (11, 2 + 12 / 2) = 8.
    const auto cornerSize = jmin (button.getHeight(), button.getWidth()) / 2;
    const auto fontHeight = roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent  = jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    // yIndent is at most 2, so the text box moves up by 2 - yIndent and grows by 2. For a 24-high
    // button, proportionOfHeight gives 7, so yIndent is 2 and the text spans y 0 to 24.
    const auto yIndent = jmin (2, button.proportionOfHeight (0.3f));

    g.drawFittedText (button.getButtonText(),
                      leftIndent, yIndent - 2,
                      button.getWidth() - leftIndent - rightIndent, button.getHeight() - yIndent + 2,
                      Justification::centred, 2, 0.0f);
}

//==============================================================================
void QuorvexLookAndFeel::fillTextEditorBackground (Graphics& g, int width, int height, TextEditor&)
{
    // Always white with 4-pixel corners; the editor's background entry, transparent in the scheme,
    // is not consulted.
    g.setColour (Colours::white);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 4.0f);
}

void QuorvexLookAndFeel::drawTextEditorOutline (Graphics& g, int width, int height, TextEditor& editor)
{
    // Disabled editors get no outline at all.
    if (! editor.isEnabled())
        return;

    // An editable field always shows its "focused" outline: that is how an invalid entry gets framed.
    if (editor.isReadOnly())
    {
        // Read-only fields use the 1-pixel outline colour, which the scheme makes transparent, so
        // they show no frame unless that colour is set on the field itself.
        g.setColour (editor.findColour (TextEditor::outlineColourId));
        g.drawRect (0, 0, width, height, 1);
    }
    else
    {
        // The scheme's transparent default leaves a valid editable field unframed.
        g.setColour (editor.findColour (TextEditor::focusedOutlineColourId));
        g.drawRect (0, 0, width, height, 2);
    }
}

//==============================================================================
void QuorvexLookAndFeel::drawAlertBox (Graphics& g, AlertWindow& alert, const Rectangle<int>& textArea,
                                       TextLayout& textLayout)
{
    g.fillAll (alert.findColour (AlertWindow::backgroundColourId));

    Image icon;

    // Any type but the three named ones gets the warning icon. NoIcon leaves the image invalid
    // with width 0, so the text keeps its full area.
    switch (alert.getAlertType())
    {
        case MessageBoxIconType::NoIcon:
            break;
        case MessageBoxIconType::QuestionIcon:
            icon = ImageCache::getFromMemory (EmbeddedAssets::alertQuestionPng, (int) EmbeddedAssets::alertQuestionPngSize);
            break;
        case MessageBoxIconType::InfoIcon:
            icon = ImageCache::getFromMemory (EmbeddedAssets::alertInfoPng, (int) EmbeddedAssets::alertInfoPngSize);
            break;
        case MessageBoxIconType::WarningIcon:
        default:
            icon = ImageCache::getFromMemory (EmbeddedAssets::alertWarningPng, (int) EmbeddedAssets::alertWarningPngSize);
            break;
    }

    const auto iconWidth = icon.getWidth();

    if (icon.isValid())
        g.drawImageAt (icon, 5, 5);

    g.setColour (alert.findColour (AlertWindow::textColourId));
    // The text area is trimmed by the icon's width alone: for a 32-wide icon at x 5, the text
    // starts 32 pixels into textArea.
    textLayout.draw (g, textArea.withTrimmedLeft (iconWidth).toFloat());

    g.setColour (alert.findColour (AlertWindow::outlineColourId));
    // The one-pixel frame is drawn last, so the text cannot cover it.
    g.drawRect (0, 0, alert.getWidth(), alert.getHeight());
}

// Message text is 18 pixels, and other alert text is 16.
Font QuorvexLookAndFeel::getAlertWindowMessageFont()
{
    return houseFont (18.0f);
}

Font QuorvexLookAndFeel::getAlertWindowFont()
{
    return houseFont (16.0f);
}

//==============================================================================
void QuorvexLookAndFeel::drawPopupMenuBackground (Graphics& g, int width, int height)
{
    g.fillAll (findColour (PopupMenu::backgroundColourId));
    // The frame is the menu text colour at 60% alpha, which is black in this scheme.
    g.setColour (findColour (PopupMenu::textColourId).withAlpha (0.6f));
    g.drawRect (0, 0, width, height);
}

Font QuorvexLookAndFeel::getPopupMenuFont()
{
    return houseFont (18.0f);
}

Font QuorvexLookAndFeel::getMenuBarFont (MenuBarComponent&, int /*itemIndex*/, const String& /*itemText*/)
{
    return houseFont (18.0f);
}

//==============================================================================
Font QuorvexLookAndFeel::getComboBoxFont (ComboBox& box)
{
    // Combo box text is capped at 14 pixels and shrinks to 85% of a lower box: a 12-high box gets
    // 10.2.
    return houseFont (jmin (14.0f, (float) box.getHeight() * 0.85f));
}

//==============================================================================
void QuorvexLookAndFeel::drawLabel (Graphics& g, Label& label)
{
    // While the label's editor is open, only an outline is drawn here, and only when the label is
    // enabled.
    if (label.isBeingEdited())
    {
        if (label.isEnabled())
        {
            g.setColour (label.findColour (Label::outlineColourId));
            g.drawRect (label.getLocalBounds());
        }

        return;
    }

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    auto font = getLabelFont (label);

    // A label whose component name is "small" draws at 80% of its font height. Since getLabelFont
    // raises that to at least 18, its text is at least 14.4.
    if (label.getName() == "small")
        font.setHeight (font.getHeight() * 0.8f);

    g.setFont (font);

    // Only editable labels get a rounded backdrop. It uses the look-and-feel's own colour,
    // transparent in the scheme, rather than the label's.
    if (label.isEditableOnSingleClick() || label.isEditableOnDoubleClick())
    {
        g.setColour (findColour (Label::backgroundColourId));
        g.fillRoundedRectangle (label.getLocalBounds().toFloat(), 4.0f);
    }

    g.setColour (label.findColour (Label::textColourId).withMultipliedAlpha (alpha));

    const auto textArea = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    // The line count is the area height divided by the font height, at least 1: a 24-high area
    // with an 18-pixel font allows 24 / 18, truncated to 1.
    g.drawFittedText (label.getText(), textArea, label.getJustificationType(),
                      jmax (1, (int) ((float) textArea.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());

    // The outline also takes the look-and-feel's colour rather than the label's; the scheme sets
    // no Label outline entry, so that colour comes from the base class.
    g.setColour (findColour (Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}

// Raises any label font to at least 18 pixels and switches it to the house family. Larger heights
// and the style flags are kept, so getTypefaceForFont can still pick bold or italic.
Font QuorvexLookAndFeel::getLabelFont (Label& label)
{
    auto font = label.getFont();
    font.setHeight (jmax (18.0f, font.getHeight()));
    font.setTypefaceName (typefaceName);
    return font;
}

Font QuorvexLookAndFeel::getSliderPopupFont (Slider&)
{
    return houseFont (18.0f);
}

//==============================================================================
void QuorvexLookAndFeel::drawTooltip (Graphics& g, const String& text, int width, int height)
{
    // The text is 13-pixel bold under the font's default name, not the house family. It is laid
    // out at most 400 wide and drawn 5 pixels inside each edge.
    g.fillAll (findColour (TooltipWindow::backgroundColourId));

    g.setColour (findColour (TooltipWindow::outlineColourId));
    g.drawRect (0, 0, width, height);

    AttributedString attributedText;
    attributedText.setJustification (Justification::centredLeft);
    attributedText.append (text, Font (13.0f, Font::bold), findColour (TooltipWindow::textColourId));

    TextLayout layout;
    layout.createLayout (attributedText, 400.0f);
    layout.draw (g, Rectangle<int> (5, 5, width - 10, height - 10).toFloat());
}

//==============================================================================
void QuorvexLookAndFeel::drawProgressBar (Graphics& g, ProgressBar& progressBar, int width, int height,
                                          double progress, const String& textToShow)
{
    g.fillAll (progressBar.findColour (ProgressBar::backgroundColourId));

    // A negative progress means "unknown"; it shows the empty bar without any animation.
    if (progress >= 0.0)
    {
        g.setColour (progressBar.findColour (ProgressBar::foregroundColourId));
        // The fill width is width * progress, truncated: a 200-wide bar at 0.333 fills 66 pixels.
        g.fillRect (0, 0, (int) (width * progress), height);
    }

    if (textToShow.isNotEmpty())
    {
        g.setColour (Colours::white);
        // The text is white at 60% of the bar's height, so 12 pixels for a 20-high bar.
        g.setFont ((float) height * 0.6f);
        g.drawText (textToShow, 0, 0, width, height, Justification::centred, false);
    }
}
