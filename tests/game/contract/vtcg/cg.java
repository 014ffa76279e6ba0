// Contract game: holder of the status panel image.
package vtcg;

import javax.microedition.lcdui.Image;

public class cg {
    public Image var_Image_a;
}
