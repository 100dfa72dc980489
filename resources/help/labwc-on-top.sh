mkdir -p ~/.config/labwc && cd ~/.config/labwc
[ -f rc.xml ] || cp /etc/xdg/labwc/rc.xml rc.xml 2>/dev/null ||
  cp /usr/share/doc/pulsovar/examples/labwc-rc.xml rc.xml
rule='<windowRule identifier="pulsovar"><action name="ToggleAlwaysOnTop"/></windowRule>'
if grep -q 'identifier="pulsovar"' rc.xml; then :
elif grep -q '<windowRules>' rc.xml; then sed -i "0,/<windowRules>/s||&\n  $rule|" rc.xml
else sed -i "s|</labwc_config>|<windowRules>\n  $rule\n</windowRules>\n&|" rc.xml
fi
labwc --reconfigure
